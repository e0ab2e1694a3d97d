// Starts the writer, kills it with SIGKILL after a random delay, and opens the store: it must read,
// and hold the last acknowledged value or the one after (a write that finished but was not yet
// acknowledged). Repeats --kills times; prints the figures.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/command_line.h"
#include "engine/core/log.h"
#include "engine/platform/save_store.h"

namespace {

constexpr const char* kPassword = "Kq2!vT9x";

struct Figures {
  int kills = 0, atAck = 0, afterAck = 0, fromBackup = 0, staleTemporary = 0, failures = 0;
  long long acked = 0;
};

// Reads acknowledgements until the deadline, then kills; returns the last value acknowledged.
long long RunOnce(const std::string& dir, int delayMicros, long long lastAck) {
  int fds[2];
  if (::pipe(fds) != 0) std::exit(5);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(DW_SAVEKILL_WRITER, DW_SAVEKILL_WRITER, dir.c_str(), kPassword, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string pending;
  const auto consume = [&](bool block) {
    char buffer[4096];
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, block ? -1 : 0) > 0) {
      const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      pending.append(buffer, static_cast<size_t>(n));
      for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
        lastAck = std::stoll(pending.substr(0, nl));
      if (!block) p.revents = 0;
    }
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(delayMicros);
  while (std::chrono::steady_clock::now() < deadline) {
    consume(false);
    ::usleep(200);
  }
  ::kill(pid, SIGKILL);
  consume(true);  // what was written before the kill; ends at end of file
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
    std::fprintf(stderr, "writer ended by itself (status %d) before the kill\n", status);
    std::exit(6);
  }
  return lastAck;
}

}  // namespace

int main(int argc, char** argv) {
  int kills = 1000;
  unsigned seed = 1;
  int maxDelayMicros = 250000;  // start-up (key derivation) takes ~40 ms, a write ~1-3 ms
  bool verbose = false;
  CLI::App app{"Kills a save writer at random moments and checks that every acknowledged value survives.", "savekill"};
  dw::ConfigureCommandLine(app);
  app.add_option("--kills", kills, "How many times to kill the writer")->capture_default_str()->check(CLI::Range(1, 1000000));
  app.add_option("--seed", seed, "Seed of the kill delays")->capture_default_str();
  app.add_option("--max-delay-us", maxDelayMicros, "Longest wait before a kill, microseconds")
      ->capture_default_str()->check(CLI::Range(0, 10000000));
  // The store's own lines (a backup read, a cut-off temporary file removed).
  app.add_flag("--verbose", verbose, "Show the save store's log lines");
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  if (!verbose) dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("dw_savekill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, maxDelayMicros);
  Figures f;
  long long ack = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kills; ++i) {
    const long long before = ack;
    ack = RunOnce(dir.string(), delay(random), ack);
    ++f.kills;
    f.acked += ack - before;
    if (fs::exists(dir / "save.dat.tmp")) ++f.staleTemporary;
    dw::SaveStore store({dir.string(), "save.dat", kPassword});
    const long long held = store.GetInt("counter").value_or(0);
    if (store.LoadedFrom() == dw::SaveSource::Backup) ++f.fromBackup;
    const bool opened = ack == 0 || store.LoadedFrom() != dw::SaveSource::Defaults;
    if (!opened || store.ProgressUnreadable() || (held != ack && held != ack + 1)) {
      ++f.failures;
      std::fprintf(stderr, "kill %d: acknowledged %lld, store holds %lld (%s)\n", i + 1, ack, held,
                   opened ? "opened" : "did not open");
    }
    if (held == ack + 1) ++f.afterAck, ack = held;  // the next run goes on from what is stored
    else ++f.atAck;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::size_t damaged = 0;
  for (const auto& e : fs::directory_iterator(dir)) damaged += e.path().string().find(".damaged-") != std::string::npos;
  std::printf("kills %d, values committed %lld, store held the last acknowledged value %d times, the one after %d "
              "times, read from the backup %d times, cut-off temporary files %d, damaged files %zu, failures %d, "
              "%.1f s\n",
              f.kills, f.acked + f.afterAck, f.atAck, f.afterAck, f.fromBackup, f.staleTemporary, damaged, f.failures,
              seconds);
  fs::remove_all(dir);
  return f.failures == 0 && damaged == 0 ? 0 : 1;
}
