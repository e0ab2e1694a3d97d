/*
 * Turns template trees and scene object lists into live objects in three passes that must keep
 * their order. Build makes the objects and attaches components without creating them, SetFields
 * writes the field values, and CreateAll runs the create step on what is still alive. Fields wait
 * until their tree is complete because a value may name an object that is built later. A nested
 * template resolves its ids among its own objects before the tree around it does.
 */
#include "engine/resources/instantiate.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/resources/resources.h"

namespace dw {
namespace {

// One id space: a template instance, or a scene file. A placed template gets its own.
struct Scope {
  std::unordered_map<std::string, SceneObject*> ids;
  // Borrows the template's component description and the file name, so both must stay in place
  // until SetFields has run.
  struct Pending {
    Component* component;
    const TemplateComponent* desc;
    const std::string* file;
  };
  std::vector<Pending> pending;
};

// Answers a field's lookups from one scope; an id from outside that scope resolves to nullptr.
class BuildContext final : public FieldContext {
 public:
  explicit BuildContext(Scope& scope) : scope_(scope) {}
  bool CheckOnly() const override { return false; }
  bool HasObjectId(const std::string& id) const override { return scope_.ids.count(id) > 0; }
  SceneObject* ResolveObject(const std::string& id) override {
    auto it = scope_.ids.find(id);
    return it == scope_.ids.end() ? nullptr : it->second;
  }
  std::shared_ptr<const void> LoadResource(std::type_index type, const std::string& path) override {
    return Resources::LoadErased(type, path);
  }

 private:
  Scope& scope_;
};

struct Builder {
  Scene& scene;
  // One list for the whole build, nested templates included, whereas pending values are kept per
  // scope.
  std::vector<Component*> created;  // in tree order, for OnCreate

  void AddComponents(SceneObject* o, const std::vector<TemplateComponent>& comps, Scope& scope, const std::string& file) {
    for (const TemplateComponent& tc : comps) {
      Component* c = o->Attach(tc.type->make(), &tc.type->name, /*deferCreate=*/true);
      // Switched off before CreateAll, so the component is already disabled when its create step
      // comes.
      if (!tc.enabled) c->SetEnabled(false);
      scope.pending.push_back({c, &tc, &file});
      created.push_back(c);
    }
  }

  // Recurses depth first, so a parent's components come before its children's in the create order.
  // A nested template's components come before those added by the node that places it.
  SceneObject* Build(const TemplateNode& node, Transform* parent, Scope& scope, const std::string& file) {
    SceneObject* o = nullptr;
    if (node.nested) {
      Scope inner;
      o = Build(node.nested->Root(), parent, inner, node.nested->Path());
      // The inner scope ends with this block, so its values must be set now; the create step still
      // waits for the outermost caller.
      SetFields(inner);
      if (node.nameSet) o->SetName(node.name);
      if (node.activeSet) o->SetActive(node.active);
    } else {
      o = scene.CreateObject(node.name, parent);
      o->SetActive(node.active);
    }
    if (node.tag) o->SetTag(*node.tag);
    if (node.layer) o->SetLayer(*node.layer);
    Transform& t = o->GetTransform();
    // An unset value leaves what the nested template or the new object already has: a node giving
    // only a position keeps the nested root's rotation and scale.
    if (node.position) t.SetLocalPosition(*node.position);
    if (node.rotation) t.SetLocalRotation(*node.rotation);
    if (node.scale) t.SetLocalScale(*node.scale);
    // Goes into the outer scope, so outer fields can name a nested template's root but not the
    // objects inside it. If an id repeats, the object built last holds it.
    if (!node.id.empty()) scope.ids[node.id] = o;
    AddComponents(o, node.components, scope, file);
    if (!node.nested)
      for (const TemplateNode& child : node.children) Build(child, &t, scope, file);
    return o;
  }

  // A value that fails is logged with its file, type and field, and the remaining ones are still
  // set.
  void SetFields(Scope& scope) {
    BuildContext ctx(scope);
    for (const Scope::Pending& p : scope.pending) {
      for (const auto& [field, value] : p.desc->fields) {
        std::string err = field->set(*p.component, value, ctx);
        if (!err.empty()) LogError("{}: {}.{}: {}", *p.file, p.desc->type->name, field->name, err);
      }
    }
    scope.pending.clear();
  }

  void CreateAll() {
    // Checked at each turn, so a component that died earlier in the pass is skipped.
    for (Component* c : created)
      if (c->Alive()) SceneObject::Create(*c);
  }
};

}  // namespace

SceneObject* Instantiate(const TemplatePtr& tmpl, Scene& scene, const Placement& placement) {
  if (!tmpl) return nullptr;
  Builder b{scene, {}};
  Scope scope;
  SceneObject* root = b.Build(tmpl->Root(), nullptr, scope, tmpl->Path());
  Transform& t = root->GetTransform();
  if (placement.parent) t.SetParent(placement.parent, placement.worldPositionStays);
  // Applied after the parent is set, because these are world values and attaching to a parent
  // afterwards could change them. Placement also precedes CreateAll, so create steps see the
  // object where it belongs.
  if (placement.position) t.SetPosition(*placement.position);
  if (placement.rotation) t.SetRotation(*placement.rotation);
  root->SetTemplatePath(tmpl->Path(), tmpl->Traced());
  b.SetFields(scope);
  if (tmpl->Traced() && Trace::Enabled()) Trace::Line("open", tmpl->Path());
  b.CreateAll();
  return root;
}

bool InstantiateRoots(const TemplateNode& holder, Scene& scene, const std::string& file) {
  Builder b{scene, {}};
  Scope scope;
  for (const TemplateNode& node : holder.children) {
    SceneObject* o = b.Build(node, nullptr, scope, file);
    if (node.nested) o->SetTemplatePath(node.nested->Path(), false);
  }
  // Runs once after the last root, so a field in the first root can name an object in the third.
  b.SetFields(scope);
  b.CreateAll();
  return true;
}

SceneObject* Instantiate(const TemplatePtr& tmpl) {
  Scene* s = Scene::Active();
  return s ? Instantiate(tmpl, *s, {}) : nullptr;
}

SceneObject* Instantiate(const TemplatePtr& tmpl, const Vec3& position, const Quat& rotation) {
  Scene* s = Scene::Active();
  if (!s) return nullptr;
  Placement p;
  p.position = &position;
  p.rotation = &rotation;
  return Instantiate(tmpl, *s, p);
}

SceneObject* Instantiate(const TemplatePtr& tmpl, Transform* parent, bool worldPositionStays) {
  Scene* s = Scene::Active();
  if (!s) return nullptr;
  Placement p;
  p.parent = parent;
  p.worldPositionStays = worldPositionStays;
  return Instantiate(tmpl, *s, p);
}

SceneObject* Instantiate(const TemplatePtr& tmpl, const Vec3& position, const Quat& rotation, Transform* parent) {
  Scene* s = Scene::Active();
  if (!s) return nullptr;
  Placement p;
  p.parent = parent;
  p.position = &position;
  p.rotation = &rotation;
  return Instantiate(tmpl, *s, p);
}

}  // namespace dw

namespace dw {

Component* AddComponentByName(SceneObject& object, std::string_view typeName, const nlohmann::json& fields) {
  const TypeInfo* type = ComponentRegistry::Get().Find(typeName);
  if (!type) {
    LogError("cannot add component '{}' to '{}': unknown component", typeName, object.Name());
    return nullptr;
  }
  Component* c = object.Attach(type->make(), &type->name, /*deferCreate=*/true);
  // The scope stays empty: there is no id space here, so a field that names an object id finds
  // none.
  Scope scope;
  BuildContext ctx(scope);
  // The default JSON value is null, not an object, and sets nothing. Bad fields are logged, and
  // the component is created regardless.
  if (fields.is_object()) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const FieldInfo* f = type->FindField(it.key());
      std::string err = f ? f->set(*c, *it, ctx) : "unknown field of " + type->name;
      if (!err.empty()) LogError("{} on '{}': {}: {}", type->name, object.Name(), it.key(), err);
    }
  }
  SceneObject::Create(*c);
  return c;
}

}  // namespace dw
