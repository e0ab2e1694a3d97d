/*
 * Decides whether a file lies inside a folder by resolving both to real paths and comparing them
 * part by part. The wider checks repeat that test over a list of folders.
 */
#include "engine/resources/content_path.h"

#include <filesystem>

#include "engine/resources/resources.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

fs::path Resolved(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  // An empty path stands for failure, which PathInsideFolder answers with false.
  return ec ? fs::path() : p;
}

}  // namespace

bool PathInsideFolder(const std::string& file, const std::string& folder) {
  const fs::path f = Resolved(file), d = Resolved(folder);
  if (f.empty() || d.empty()) return false;
  const fs::path rel = f.lexically_relative(d);
  // Comparing whole parts keeps /data2 out of /data, since the relative path is ../data2. The
  // folder itself gives "." and counts as inside.
  return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

namespace {

std::vector<std::string> ContentFolders() {
  std::vector<std::string> folders = Resources::LinkFolders();
  folders.insert(folders.begin(), Resources::ContentRoot());
  return folders;
}

}  // namespace

bool PathInsideAny(const std::string& file, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders)
    if (PathInsideFolder(file, folder)) return true;
  return false;
}

bool InsideContentRoot(const std::string& file) { return PathInsideAny(file, ContentFolders()); }

std::vector<std::string> ModelFileBoundary(const std::string& modelFile) {
  if (InsideContentRoot(modelFile)) return ContentFolders();
  const fs::path parent = fs::path(modelFile).parent_path();
  // A bare file name has no parent, so the current folder stands in.
  return {parent.empty() ? std::string(".") : parent.string()};
}

}  // namespace dw
