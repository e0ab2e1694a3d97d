#pragma once
// How a field value is read from template/scene JSON. One FieldCodec<T> per field type;
// Read returns "" on success or what is wrong ("expected number, got string").
//
// Supported: bool, int, float, double, std::string, Vec2, Vec3, Vec4, Quat (Euler degrees [x,y,z]),
// Color ([r,g,b] or [r,g,b,a], 0..1, or "#rrggbb[aa]"), std::vector<T>, Handle<SceneObject> and
// Handle<C> ("#id" of an object in the same template or scene; null for none), and resource
// references std::shared_ptr<const R> for any R with `static constexpr const char* kResourceKind`
// (a resource path string; "" or null for none).
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/handle.h"
#include "engine/object/scene_object.h"

namespace dw {

// What a codec may ask of the loader while it reads a value.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // True while a template is only being checked (no objects exist yet).
  [[nodiscard]] virtual bool CheckOnly() const = 0;
  [[nodiscard]] virtual bool HasObjectId(const std::string& id) const = 0;
  // The object with that "id" in the tree being instantiated; nullptr when checking.
  [[nodiscard]] virtual SceneObject* ResolveObject(const std::string& id) = 0;
  // Loads a resource of a registered kind; nullptr (already logged) when missing.
  [[nodiscard]] virtual std::shared_ptr<const void> LoadResource(std::type_index type, const std::string& path) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // no codec: the field type is not supported

namespace codec_detail {
std::string TypeName(const nlohmann::json& j);
std::string Expected(const char* what, const nlohmann::json& j);
std::string ReadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, const char* label);
// Reads "#id" (or null); sets `id` empty for none.
std::string ReadRefId(const nlohmann::json& j, std::string& id, FieldContext& ctx);
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
  static const char* Label() { return "bool"; }
  static std::string Read(const nlohmann::json& j, bool& out, FieldContext&) {
    if (!j.is_boolean()) return codec_detail::Expected("bool", j);
    out = j.get<bool>();
    return {};
  }
};

template <>
struct FieldCodec<int> {
  static const char* Label() { return "int"; }
  static std::string Read(const nlohmann::json& j, int& out, FieldContext&) {
    if (!j.is_number_integer()) return codec_detail::Expected("integer", j);
    out = j.get<int>();
    return {};
  }
};

template <>
struct FieldCodec<float> {
  static const char* Label() { return "float"; }
  static std::string Read(const nlohmann::json& j, float& out, FieldContext&) {
    if (!j.is_number()) return codec_detail::Expected("number", j);
    out = j.get<float>();
    return {};
  }
};

template <>
struct FieldCodec<double> {
  static const char* Label() { return "double"; }
  static std::string Read(const nlohmann::json& j, double& out, FieldContext&) {
    if (!j.is_number()) return codec_detail::Expected("number", j);
    out = j.get<double>();
    return {};
  }
};

template <>
struct FieldCodec<std::string> {
  static const char* Label() { return "string"; }
  static std::string Read(const nlohmann::json& j, std::string& out, FieldContext&) {
    if (!j.is_string()) return codec_detail::Expected("string", j);
    out = j.get<std::string>();
    return {};
  }
};

template <>
struct FieldCodec<Vec2> {
  static const char* Label() { return "vec2"; }
  static std::string Read(const nlohmann::json& j, Vec2& out, FieldContext&) {
    return codec_detail::ReadFloats(j, &out.x, 2, 2, "[x, y]");
  }
};

template <>
struct FieldCodec<Vec3> {
  static const char* Label() { return "vec3"; }
  static std::string Read(const nlohmann::json& j, Vec3& out, FieldContext&) {
    return codec_detail::ReadFloats(j, &out.x, 3, 3, "[x, y, z]");
  }
};

template <>
struct FieldCodec<Vec4> {
  static const char* Label() { return "vec4"; }
  static std::string Read(const nlohmann::json& j, Vec4& out, FieldContext&) {
    return codec_detail::ReadFloats(j, &out.x, 4, 4, "[x, y, z, w]");
  }
};

template <>
struct FieldCodec<Quat> {
  static const char* Label() { return "rotation"; }
  static std::string Read(const nlohmann::json& j, Quat& out, FieldContext&) {
    Vec3 e{};
    std::string err = codec_detail::ReadFloats(j, &e.x, 3, 3, "Euler degrees [x, y, z]");
    if (err.empty()) out = QuatFromEulerDegrees(e);
    return err;
  }
};

template <>
struct FieldCodec<Color> {
  static const char* Label() { return "color"; }
  static std::string Read(const nlohmann::json& j, Color& out, FieldContext&);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string Label() { return std::string("array of ") + FieldCodec<T>::Label(); }
  static std::string Read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
    if (!j.is_array()) return codec_detail::Expected("array", j);
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      std::string err = FieldCodec<T>::Read(j[i], items[i], ctx);
      if (!err.empty()) return "[" + std::to_string(i) + "]: " + err;
    }
    out = std::move(items);
    return {};
  }
};

template <>
struct FieldCodec<Handle<SceneObject>> {
  static const char* Label() { return "object reference"; }
  static std::string Read(const nlohmann::json& j, Handle<SceneObject>& out, FieldContext& ctx) {
    std::string id;
    std::string err = codec_detail::ReadRefId(j, id, ctx);
    if (err.empty()) out = id.empty() || ctx.CheckOnly() ? nullptr : ctx.ResolveObject(id);
    return err;
  }
};

template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static const char* Label() { return "component reference"; }
  static std::string Read(const nlohmann::json& j, Handle<C>& out, FieldContext& ctx) {
    std::string id;
    std::string err = codec_detail::ReadRefId(j, id, ctx);
    if (!err.empty() || id.empty() || ctx.CheckOnly()) {
      if (err.empty()) out = nullptr;
      return err;
    }
    SceneObject* o = ctx.ResolveObject(id);
    C* c = o ? o->GetComponent<C>() : nullptr;
    if (!c) return "object '#" + id + "' has no component of the referenced type";
    out = c;
    return {};
  }
};

template <class R>
struct FieldCodec<std::shared_ptr<const R>, std::void_t<decltype(R::kResourceKind)>> {
  static const char* Label() { return R::kResourceKind; }
  static std::string Read(const nlohmann::json& j, std::shared_ptr<const R>& out, FieldContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      out = nullptr;
      return {};
    }
    if (!j.is_string()) return codec_detail::Expected(R::kResourceKind, j);
    if (ctx.CheckOnly()) return {};
    out = std::static_pointer_cast<const R>(ctx.LoadResource(std::type_index(typeid(R)), j.get<std::string>()));
    return {};
  }
};

}  // namespace dw
