/*
 * Keeps one process-wide table of component types, found by class name or by C++ type.
 * Registration fills an entry through Add; after that, components are made by name and their
 * operations called by name, with the arguments passed as JSON.
 */
#include "engine/reflect/registry.h"

#include "engine/core/log.h"

namespace dw {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view op) const {
  for (const OperationInfo& o : operations)
    if (o.name == op) return &o;
  return nullptr;
}

namespace {
const std::string* ResolveTypeName(const std::type_info& t) {
  const TypeInfo* info = ComponentRegistry::Get().Find(std::type_index(t));
  return info ? &info->name : nullptr;
}
}  // namespace

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  // Set on each call, so component type names resolve once anything has used the registry.
  Component::typeNameResolver = ResolveTypeName;
  return registry;
}

TypeInfo& ComponentRegistry::Add(const std::string& name, std::type_index type) {
  if (auto it = byName_.find(name); it != byName_.end()) {
    // Registering again (tests register twice) replaces fields and operations.
    it->second->fields.clear();
    it->second->operations.clear();
    // The same entry is handed back, so pointers to the TypeInfo stay valid, but pointers to its
    // old fields and operations do not.
    return *it->second;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  // The entry lives on the heap, so this pointer survives growth of types_; both maps rely on
  // that.
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byName_[name] = raw;
  byType_[type] = raw;
  return *raw;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& t : types_) names.push_back(t->name);
  return names;
}

std::unique_ptr<Component> ComponentRegistry::Make(std::string_view name) const {
  const TypeInfo* t = Find(name);
  return t && t->make ? t->make() : nullptr;
}

bool ComponentRegistry::Call(Component& component, std::string_view operation, const nlohmann::json& arg) const {
  // Looks up the object's actual class, so a base class's operations are found only if Inherit
  // copied them into that entry.
  const TypeInfo* t = Find(std::type_index(typeid(component)));
  const OperationInfo* op = t ? t->FindOperation(operation) : nullptr;
  if (!op) {
    LogError("{} has no operation '{}'", component.TypeName(), operation);
    return false;
  }
  op->call(component, arg);
  return true;
}

}  // namespace dw
