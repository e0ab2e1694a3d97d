/*
 * Builds a Material from JSON, from a file or from one colour. LoadFile reads the text, refuses it
 * when too deeply nested or malformed, then passes the parsed value to FromJson, which rejects
 * unknown keys before it reads any field. A failure gives nullptr, with the message written only
 * when the caller passed an error pointer.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/field_codec.h"
#include "engine/resources/read_file.h"
#include "engine/resources/resources.h"

namespace dw {
namespace {

// Materials are read outside any scene, so object references resolve to nothing; resource loading
// is the part that does work here.
class MaterialContext final : public FieldContext {
 public:
  bool CheckOnly() const override { return false; }
  bool HasObjectId(const std::string&) const override { return false; }
  SceneObject* ResolveObject(const std::string&) override { return nullptr; }
  std::shared_ptr<const void> LoadResource(std::type_index type, const std::string& path) override {
    return Resources::LoadErased(type, path);
  }
};

// A new field needs its key here as well as a read() call in FromJson, or files using it are
// refused as unknown.
const char* const kKeys[] = {"color", "texture", "tint", "emissive", "transparent", "invisible", "specular"};

}  // namespace

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j, const std::string& label, std::string* error) {
  const auto fail = [&](const std::string& what) -> std::shared_ptr<Material> {
    if (error) *error = label + ": " + what;
    return nullptr;
  };
  if (!j.is_object()) return fail("expected an object, got " + codec_detail::TypeName(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) return fail("unknown field '" + it.key() + "'");
  }
  auto m = std::make_shared<Material>();
  MaterialContext ctx;
  std::string err;
  // An absent key keeps the default set in Material. After the first error the later calls do
  // nothing, so `err` names the first bad field in call order.
  const auto read = [&](const char* key, auto& out) {
    if (err.empty() && j.contains(key)) {
      err = FieldCodec<std::decay_t<decltype(out)>>::Read(j[key], out, ctx);
      if (!err.empty()) err = std::string("field '") + key + "': " + err;
    }
  };
  read("color", m->color);
  read("tint", m->tint);
  read("emissive", m->emissive);
  read("transparent", m->transparent);
  read("invisible", m->invisible);
  read("specular", m->specular);
  read("texture", m->texture);
  if (!err.empty()) return fail(err);
  // Catches a path that gave no texture though the codec reported no error; an empty path is
  // accepted and leaves a plain colour.
  if (j.contains("texture") && j["texture"].is_string() && !j["texture"].get<std::string>().empty() && !m->texture)
    return fail("field 'texture': texture '" + j["texture"].get<std::string>() + "' cannot be loaded");
  return m;
}

std::shared_ptr<Material> Material::LoadFile(const std::string& file, const std::string& resourcePath,
                                             std::string* error) {
  std::string text;
  if (!ReadWholeFile(file, text)) {
    if (error) *error = file + ": cannot open";
    return nullptr;
  }
  if (JsonNestsDeeperThan(text)) {
    if (error) *error = file + ": nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return nullptr;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = file + ": not valid JSON";
    return nullptr;
  }
  auto m = FromJson(j, file, error);
  if (m) m->name = resourcePath;
  return m;
}

std::shared_ptr<Material> Material::Solid(Color color, std::string name) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->name = std::move(name);
  return m;
}

}  // namespace dw
