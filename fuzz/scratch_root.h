#pragma once
// A scratch content root for one process, filled once and removed when the process exits (test
// runs and fuzz jobs would otherwise leave one behind per process).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace dwfuzz {

inline std::vector<std::filesystem::path>& ScratchRoots() {
  static auto* roots = new std::vector<std::filesystem::path>();  // never freed: read at exit
  return *roots;
}

// `<temp>/<prefix><pid>`, made and handed to `fill` on the first call of each caller.
inline std::string MakeScratchRoot(const std::string& prefix, const std::function<void(const std::filesystem::path&)>& fill) {
  static const bool cleanup = [] {
    std::atexit([] {
      std::error_code ignored;
      for (const std::filesystem::path& root : ScratchRoots()) std::filesystem::remove_all(root, ignored);
    });
    return true;
  }();
  (void)cleanup;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  fill(dir);
  ScratchRoots().push_back(dir);
  return dir.string();
}

}  // namespace dwfuzz
