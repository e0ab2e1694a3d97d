/*
 * Finds the per-user data and config folders and creates folders on request. An absolute XDG
 * variable wins; otherwise the path is built under the home directory. Computing a path touches
 * nothing on disk, so a caller must run EnsureDirectory before writing there.
 */
#include "engine/platform/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace dw {
namespace {

constexpr const char* kAppFolder = "Duskwell";

std::string HomeDirectory() {
  // HOME comes before the password database, so a user can redirect it; the working folder is the
  // last resort.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return ".";
}

}  // namespace

std::string DefaultSaveDirectory() {
  // The XDG rules say a relative value is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return (std::filesystem::path(xdg) / kAppFolder).string();
  return (std::filesystem::path(HomeDirectory()) / ".local" / "share" / kAppFolder).string();
}

std::string DefaultConfigDirectory() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    return (std::filesystem::path(xdg) / kAppFolder).string();
  return (std::filesystem::path(HomeDirectory()) / ".config" / kAppFolder).string();
}

bool EnsureDirectory(const std::string& directory, std::string& error) {
  namespace fs = std::filesystem;
  if (directory.empty()) return true;  // the working folder
  std::error_code ec;
  if (fs::is_directory(directory, ec)) return true;
  fs::create_directories(directory, ec);
  if (ec) {
    error = "cannot create folder: " + ec.message();
    return false;
  }
  // Looks at the path again, so success rests on a folder really being there, not just on a clear
  // error code.
  if (!fs::is_directory(directory, ec)) {
    error = "not a folder";
    return false;
  }
  return true;
}

}  // namespace dw
