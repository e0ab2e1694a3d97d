#include "engine/resources/gltf_file.h"

#include <tiny_gltf.h>

namespace dw {
namespace {

bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

}  // namespace

bool ReadGltfFile(const std::string& file, tinygltf::Model& model, std::string& error, std::string* warnings) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(SkipImage, nullptr);
  std::string err, warn;
  const bool binary = file.size() >= 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
  const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file)
                         : loader.LoadASCIIFromFile(&model, &err, &warn, file);
  if (warnings) *warnings = warn;
  if (!ok) error = err.empty() ? "unknown error" : err;
  return ok;
}

}  // namespace dw
