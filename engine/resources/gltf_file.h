#pragma once
// Engine-internal: opens a glTF 2.0 file for the mesh and animation readers. Only .cpp files that
// already include <tiny_gltf.h> use this; the declaration keeps tinygltf out of this header.
#include <memory>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace dw {

// Reads `file` as binary glTF when it ends in ".glb", as JSON glTF otherwise; images are left
// undecoded (materials come from our own files). On failure returns nullptr with tinygltf's reason
// in `error` ("unknown error" when it gives none); `warnings` gets what tinygltf warned about.
// The last few files parsed are kept (with their bytes, so a changed file is parsed again), since
// a model's mesh and its clips are read one right after the other.
std::shared_ptr<const tinygltf::Model> ReadGltfFileShared(const std::string& file, std::string& error,
                                                         std::string* warnings = nullptr);

// Parses `files` on a few worker threads ahead of their loads (a scene names a hundred meshes);
// ReadGltfFileShared then takes each prepared parse once, checked against the file's bytes. A
// file that fails is not kept, so its later read reports it as usual. Returns how many were kept.
size_t PrepareGltfFiles(const std::vector<std::string>& files);
// Drops prepared parses nobody took (the scene loader calls it when its load is done).
void ForgetPreparedGltfFiles();
// Drops the kept and prepared parses (Resources::ClearCache calls it).
void ForgetParsedGltfFiles();

}  // namespace dw
