#pragma once
// Engine-internal: opens a glTF 2.0 file for the mesh and animation readers. Only .cpp files that
// already include <tiny_gltf.h> use this; the declaration keeps tinygltf out of this header.
#include <string>

namespace tinygltf {
class Model;
}

namespace dw {

// Reads `file` as binary glTF when it ends in ".glb", as JSON glTF otherwise; images are left
// undecoded (materials come from our own files). On failure returns false with tinygltf's reason
// in `error` ("unknown error" when it gives none); `warnings` gets what tinygltf warned about.
bool ReadGltfFile(const std::string& file, tinygltf::Model& model, std::string& error,
                  std::string* warnings = nullptr);

}  // namespace dw
