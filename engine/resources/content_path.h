#pragma once
// Containment of content files. Resource paths are checked by their spelling (no "..", no
// absolute path), but a symbolic link inside the content folder, or a glTF buffer's URI, can
// still lead anywhere: these resolve the real path, links included, before anything is read.
#include <string>
#include <vector>

namespace dw {

// True when `file`, with its links and ".." resolved, lies inside `folder` (resolved the same
// way). A path that does not exist yet is resolved as far as it exists.
[[nodiscard]] bool PathInsideFolder(const std::string& file, const std::string& folder);

// PathInsideFolder against the content root (Resources::ContentRoot()) and the folders links
// may lead into (Resources::AllowLinksInto).
[[nodiscard]] bool InsideContentRoot(const std::string& file);

// The folders a model's external files (buffers, images) must stay inside: those of the content
// root when the model lies in it, else the model's own folder.
[[nodiscard]] std::vector<std::string> ModelFileBoundary(const std::string& modelFile);
[[nodiscard]] bool PathInsideAny(const std::string& file, const std::vector<std::string>& folders);

}  // namespace dw
