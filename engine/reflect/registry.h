#pragma once
// Component registry: class name -> factory, fields settable from data, and named operations
// (what buttons bind to). Data is strict: every field name and value type is checked.
//
//   ComponentRegistry::Get().Register<Message>("Message")
//       .Field("_TimeLeft", &Message::_TimeLeft)
//       .Field("_Ico", &Message::_Ico)            // Handle<Image>: "#id" of an object in the template
//       .Operation("_Close", &Message::_Close);
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/component.h"
#include "engine/reflect/field_codec.h"

namespace dw {

struct FieldInfo {
  std::string name;
  std::string typeLabel;  // for error messages: "float", "string", "vec3", "template", ...
  // Both return "" on success or a message saying what is wrong with the value.
  std::function<std::string(Component&, const nlohmann::json&, FieldContext&)> set;
  std::function<std::string(const nlohmann::json&, FieldContext&)> check;
};

struct OperationInfo {
  std::string name;
  // The argument is null for operations that take none.
  std::function<void(Component&, const nlohmann::json&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  [[nodiscard]] const FieldInfo* FindField(std::string_view field) const;
  [[nodiscard]] const OperationInfo* FindOperation(std::string_view op) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A data member of T or of one of its bases.
  template <class M, class B>
  TypeBuilder& Field(std::string name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.typeLabel = FieldCodec<M>::Label();
    f.set = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
    };
    f.check = [](const nlohmann::json& j, FieldContext& ctx) {
      M scratch{};
      return FieldCodec<M>::Read(j, scratch, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Adds a rule to an already added field: `rule` returns "" for a value it accepts, else what
  // is wrong; checking and setting both refuse what it turns down.
  TypeBuilder& Constrain(std::string_view field, std::function<std::string(const nlohmann::json&)> rule) {
    for (FieldInfo& f : info_.fields) {
      if (f.name != field) continue;
      f.check = [rule, check = std::move(f.check)](const nlohmann::json& j, FieldContext& ctx) {
        std::string err = rule(j);
        return err.empty() ? check(j, ctx) : err;
      };
      f.set = [rule, set = std::move(f.set)](Component& c, const nlohmann::json& j, FieldContext& ctx) {
        std::string err = rule(j);
        return err.empty() ? set(c, j, ctx) : err;
      };
    }
    return *this;
  }

  // Copies the fields and operations of an already registered base class.
  TypeBuilder& Inherit(std::string_view baseName);

  TypeBuilder& Operation(std::string name, void (T::*fn)()) {
    info_.operations.push_back({std::move(name), [fn](Component& c, const nlohmann::json&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class A>
  TypeBuilder& Operation(std::string name, void (T::*fn)(A)) {
    using Arg = std::decay_t<A>;
    info_.operations.push_back({std::move(name), [fn](Component& c, const nlohmann::json& j) {
                                  Arg a{};
                                  if (!j.is_null()) a = j.get<Arg>();
                                  (static_cast<T&>(c).*fn)(a);
                                }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();

  template <class T>
  TypeBuilder<T> Register(std::string name) {
    TypeInfo& info = Add(name, std::type_index(typeid(T)));
    info.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    return TypeBuilder<T>(info);
  }

  [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
  [[nodiscard]] const TypeInfo* Find(std::type_index type) const;
  [[nodiscard]] std::vector<std::string> Names() const;

  // Makes a registered component by name; nullptr when unknown.
  [[nodiscard]] std::unique_ptr<Component> Make(std::string_view name) const;
  // Calls a named operation of a component; false (and a log line) when it has none.
  bool Call(Component& component, std::string_view operation, const nlohmann::json& arg = nullptr) const;

 private:
  TypeInfo& Add(const std::string& name, std::type_index type);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Inherit(std::string_view baseName) {
  if (const TypeInfo* base = ComponentRegistry::Get().Find(baseName)) {
    for (const FieldInfo& f : base->fields)
      if (!info_.FindField(f.name)) info_.fields.push_back(f);
    for (const OperationInfo& o : base->operations)
      if (!info_.FindOperation(o.name)) info_.operations.push_back(o);
  }
  return *this;
}

}  // namespace dw
