#pragma once
// Runs a shell command for tests that start a real executable: its exit code and what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace dwtest {

struct CommandRun {
  int code = -1;  // the exit code; -1 when it did not exit by itself (a signal)
  std::string out;
};

inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
  return run;
}

}  // namespace dwtest
