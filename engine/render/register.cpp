/*
 * Hooks the render types into the engine: component registration first, then a loader per asset
 * type handed to Resources. A loader receives the file on disk and the resource path, and answers
 * a failure by logging the reason and returning an empty pointer.
 */
#include "engine/render/register.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace dw {
namespace {

std::shared_ptr<const RenderTexture> LoadRenderTexture(const std::string& file, const std::string& path) {
  std::ifstream in(file, std::ios::binary);
  // Exceptions are off, so malformed or empty input comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    LogError("{}: expected a JSON object {{\"width\": n, \"height\": n}}", file);
    return nullptr;
  }
  for (const char* key : {"width", "height"}) {
    // The tests run in order: get is reached only for a present integer, so "256" and 256.0 are
    // refused.
    if (!j.contains(key) || !j[key].is_number_integer() || j[key].get<int>() < 1 ||
        j[key].get<int>() > RenderTexture::kMaxSize) {
      LogError("{}: field '{}': expected an integer 1..{}", file, key, RenderTexture::kMaxSize);
      return nullptr;
    }
  }
  return RenderTexture::Create(j["width"].get<int>(), j["height"].get<int>(), path);
}

}  // namespace

void RegisterRenderComponents() {
  RegisterCamera();
  RegisterLight();
  RegisterMeshRenderers();

  Resources::RegisterLoader<Material>({".mat"}, [](const std::string& file, const std::string& path) {
    std::string error;
    std::shared_ptr<const Material> m = Material::LoadFile(file, path, &error);
    if (!m) LogError("{}", error);
    return m;
  });
  Resources::RegisterLoader<Texture>({".png", ".jpg", ".jpeg"}, [](const std::string& file, const std::string&) {
    std::string error;
    std::shared_ptr<const Texture> t = Texture::LoadFile(file, &error);
    if (!t) LogError("{}", error);
    return t;
  });
  // "Primitives/..." paths are built in; a placeholder file (any of these extensions) lets the
  // resource system find them.
  Resources::RegisterLoader<Mesh>({".glb", ".gltf", ".prim"}, [](const std::string& file, const std::string& path) {
    // Built-in names win over the file's contents, whatever its extension.
    if (std::shared_ptr<const Mesh> builtin = Mesh::Primitive(path)) return builtin;
    // A .prim file is only a placeholder, so an unknown name stops here and is not parsed as glTF.
    if (file.ends_with(".prim")) {
      LogError("{}: no built-in primitive named '{}'", file, path);
      // The lambda's return type is deduced, so the empty pointer must have the same type as the
      // other returns.
      return std::shared_ptr<const Mesh>();
    }
    std::string error;
    std::shared_ptr<const Mesh> m = Mesh::LoadGltf(file, &error);
    if (!m) LogError("{}", error);
    return m;
  });
  Resources::RegisterLoader<RenderTexture>({".rt"}, LoadRenderTexture);
}

}  // namespace dw
