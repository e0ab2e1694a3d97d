/*
 * Checks a web address and hands it to xdg-open as a child process, without waiting for it. A true
 * result means that the opener was started, or that opening is switched off, not that a page was
 * shown.
 */
#include "engine/platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace dw {
namespace {
bool g_enabled = true;
}

void SetUrlOpeningEnabled(bool enabled) { g_enabled = enabled; }

bool IsOpenableUrl(const std::string& address) {
  const bool scheme = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
  if (!scheme || address.size() > 2048) return false;
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool OpenUrl(const std::string& address) {
  if (!IsOpenableUrl(address)) {
    LogWarning("not opening '{}': only plain http and https addresses are opened", address);
    return false;
  }
  if (!g_enabled) {
    LogInfo("would open {}", address);
    return true;
  }
  std::string program = "xdg-open";
  std::string arg = address;
  // argv takes writable char pointers, hence the local copies.
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    LogWarning("cannot start a browser for {}", address);
    return false;
  }
  // Reap the opener when it exits so it never lingers as a zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace dw
