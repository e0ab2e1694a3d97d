/*
 * Finds, loads and caches resources by type and content path. A load looks in the cache, picks the
 * type's loader, checks the path's text, searches for a file by extension and checks where that
 * file lies before the loader runs. Each failure on the way is logged and gives nullptr. Clearing
 * the cache or changing the root also drops the parsed glTF files, so both stores start afresh
 * together.
 */
#include "engine/resources/resources.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/resources/content_path.h"
#include "engine/resources/gltf_file.h"

namespace dw {
namespace {

struct LoaderEntry {
  const char* kind = "";
  // Tried in order, so an earlier extension wins when files with several of them exist.
  std::vector<std::string> extensions;
  std::function<std::shared_ptr<const void>(const std::string&, const std::string&)> load;
};

struct State {
  std::recursive_mutex mutex;  // loaders may load nested resources (templates in templates)
  std::string root = "content";
  std::vector<std::string> linkFolders;
  std::unordered_map<std::type_index, LoaderEntry> loaders;
  // Keyed by type as well as path, so one path can hold resources of different types.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};

State& S() {
  static State s;
  return s;
}

// Content paths come from data files: keep them inside the content root.
bool SafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  const std::filesystem::path p(path);
  // Compares whole parts: "a/../b" is refused although it would stay inside, while "a..b" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// The first file with one of the loader's extensions, wherever its links lead.
std::string FindCandidate(const LoaderEntry& entry, const std::string& path) {
  for (const std::string& ext : entry.extensions) {
    // Root "content", path "props/lamp" and extension ".x" give "content/props/lamp.x".
    std::string file = S().root + "/" + path + ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

}  // namespace

void Resources::SetContentRoot(std::string root) {
  std::lock_guard lock(S().mutex);
  S().root = std::move(root);
  // Keys are relative to the root, so entries from the old root would answer for files under the
  // new one.
  S().cache.clear();
  ForgetParsedGltfFiles();
}

const std::string& Resources::ContentRoot() { return S().root; }

void Resources::AllowLinksInto(std::string folder) {
  std::lock_guard lock(S().mutex);
  S().linkFolders.push_back(std::move(folder));
}

std::vector<std::string> Resources::LinkFolders() {
  std::lock_guard lock(S().mutex);
  return S().linkFolders;
}

void Resources::RegisterErased(std::type_index type, const char* kind, std::vector<std::string> extensions,
                               std::function<std::shared_ptr<const void>(const std::string&, const std::string&)> loader) {
  std::lock_guard lock(S().mutex);
  // Registering a type again replaces its loader; resources already cached stay.
  S().loaders[type] = LoaderEntry{kind, std::move(extensions), std::move(loader)};
}

std::string Resources::FindFileErased(std::type_index type, const std::string& path) {
  std::lock_guard lock(S().mutex);
  auto it = S().loaders.find(type);
  // Unlike LoadErased this logs nothing: an unknown type, a refused path, no file and a file
  // outside the root all give an empty string.
  if (it == S().loaders.end() || !SafeRelativePath(path)) return {};
  std::string file = FindCandidate(it->second, path);
  return file.empty() || InsideContentRoot(file) ? file : std::string();
}

std::string Resources::FileToLoad(std::string_view kind, const std::string& path) {
  std::lock_guard lock(S().mutex);
  for (const auto& [type, entry] : S().loaders)
    if (kind == entry.kind) return S().cache.count({type, path}) ? std::string() : FindFileErased(type, path);
  return {};
}

bool Resources::HasKind(std::string_view kind) {
  std::lock_guard lock(S().mutex);
  for (const auto& entry : S().loaders)
    if (kind == entry.second.kind) return true;
  return false;
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, const std::string& path) {
  // Held while the loader runs, so loads on other threads wait; a loader must not wait on a thread
  // that needs this lock.
  std::lock_guard lock(S().mutex);
  auto key = std::make_pair(type, path);
  if (auto it = S().cache.find(key); it != S().cache.end()) return it->second;
  auto lit = S().loaders.find(type);
  if (lit == S().loaders.end()) {
    LogError("resource '{}': no loader for this kind of resource", path);
    return nullptr;
  }
  if (!SafeRelativePath(path)) {
    LogError("resource '{}' ({}): not a path inside the content folder", path, lit->second.kind);
    return nullptr;
  }
  const std::string file = FindCandidate(lit->second, path);
  // The text check above cannot see links, so the file found is checked as well.
  if (!file.empty() && !InsideContentRoot(file)) {
    LogError("resource '{}' ({}): {} leads outside the content folder (a link?); not read", path, lit->second.kind, file);
    return nullptr;
  }
  if (file.empty()) {
    LogError("missing resource '{}' ({}) under {}", path, lit->second.kind, S().root);
    return nullptr;
  }
  std::shared_ptr<const void> loaded;
  try {
    loaded = lit->second.load(file, path);
  } catch (const std::exception& e) {
    LogError("{}: {}", file, e.what());
  }
  // Failures are not cached: the next request tries again and logs again.
  if (loaded) S().cache[key] = loaded;
  return loaded;
}

// Never starts a load; nullptr means not cached.
std::shared_ptr<const void> Resources::CachedErased(std::type_index type, const std::string& path) {
  std::lock_guard lock(S().mutex);
  auto it = S().cache.find({type, path});
  return it == S().cache.end() ? nullptr : it->second;
}

void Resources::ClearCache() {
  std::lock_guard lock(S().mutex);
  // Drops only the cache's own references; resources still held elsewhere live on, and a later
  // load makes a separate object.
  S().cache.clear();
  ForgetParsedGltfFiles();
}

}  // namespace dw
