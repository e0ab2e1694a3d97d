/*
 * Runs arbitrary bytes through the picture, material and glTF readers and aborts when a result
 * breaks an invariant. Each case calls Setup first, which prepares the process once. Pictures are
 * decoded straight from memory, while materials and models are written under the scratch root
 * because their readers take a path. A null result has to come with an error text, and a loaded
 * object is then checked for consistency.
 */
#include "fuzz/asset_case.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include <unistd.h>

#include "engine/animation/animated_model.h"
#include "engine/core/log.h"
#include "engine/render/image_check.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_root.h"

namespace dwfuzz {
namespace {

namespace fs = std::filesystem;

// A 2 x 2 RGBA picture, for materials to name.
constexpr unsigned char kTinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00,
    0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x68, 0x70, 0x50, 0xf8, 0x0f, 0xc2, 0x0c, 0x30, 0x06, 0x00,
    0x40, 0xb4, 0x07, 0x7d, 0xc1, 0xb9, 0xf7, 0x4c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42,
    0x60, 0x82};

// The scratch content root; removed when the process exits.
const std::string& Root() {
  // A static local, so the folder is made and filled on the first call and later calls return the
  // same path.
  static const std::string root = MakeScratchRoot("dw_fuzz_assets_", [](const fs::path& dir) {
    fs::create_directories(dir / "Textures");
    fs::create_directories(dir / "Models");
    // The temporary stream closes at the end of this statement, so the picture is complete on disk
    // before a material can name it.
    std::ofstream(dir / "Textures" / "Tiny.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);
  });
  return root;
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  // Rejected input is the normal case here, so log messages are dropped.
  dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  dw::Resources::RegisterLoader<dw::Texture>({".png"}, [](const std::string& file, const std::string&) {
    return std::shared_ptr<const dw::Texture>(dw::Texture::LoadFile(file, nullptr));
  });
  dw::Resources::SetContentRoot(Root());
}

// Truncating removes the tail of a longer earlier input, and the stream closes on return, so the
// reader that follows sees exactly these bytes.
void WriteFile(const std::string& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

void ImageCase(const std::uint8_t* data, std::size_t size) {
  Setup();
  (void)dw::FindImageDamage(std::span<const std::uint8_t>(data, size));
  std::string error;
  std::shared_ptr<dw::Texture> t = dw::Texture::Decode(data, size, "fuzz image", &error);
  DW_FUZZ_CHECK(t != nullptr || !error.empty());
  if (!t) return;
  DW_FUZZ_CHECK(t->Width() <= dw::Texture::MaxWidth() && t->Height() <= dw::Texture::MaxHeight());
  const std::vector<std::uint8_t>& pixels = t->Pixels();
  // Four bytes per pixel, so a 2 x 2 picture has 16. The sides are widened before multiplying to
  // keep the product out of int.
  DW_FUZZ_CHECK(pixels.size() == static_cast<std::size_t>(t->Width()) * static_cast<std::size_t>(t->Height()) * 4);
}

void MaterialCase(const std::uint8_t* data, std::size_t size) {
  Setup();
  const std::string file = Root() + "/Fuzz.mat";
  WriteFile(file, data, size);
  std::string error;
  std::shared_ptr<dw::Material> m = dw::Material::LoadFile(file, "Fuzz", &error);
  DW_FUZZ_CHECK(m != nullptr || !error.empty());
  // A material may load without a texture, but one that it does hold must have pixels.
  if (m && m->texture) DW_FUZZ_CHECK(!m->texture->Pixels().empty());
}

void GltfCase(const std::uint8_t* data, std::size_t size) {
  Setup();
  // The size test comes first so that memcmp does not read past an input shorter than four bytes.
  const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
  const std::string file = Root() + "/Models/Fuzz" + (binary ? ".glb" : ".gltf");
  WriteFile(file, data, size);
  std::string error;
  std::shared_ptr<dw::Mesh> mesh = dw::Mesh::LoadGltf(file, &error);
  DW_FUZZ_CHECK(mesh != nullptr || !error.empty());
  if (mesh)
    for (std::uint32_t index : mesh->data.indices) DW_FUZZ_CHECK(index < mesh->data.positions.size());
  // Without this, a message left by the mesh reader would satisfy the check on the model reader.
  error.clear();
  std::shared_ptr<dw::AnimatedModel> model = dw::AnimatedModel::LoadGltf(file, &error);
  DW_FUZZ_CHECK(model != nullptr || !error.empty());
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing, so it does not end the run.
  fs::remove(file, ignored);
}

}  // namespace dwfuzz
