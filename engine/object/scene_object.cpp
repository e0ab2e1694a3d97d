/*
 * Keeps an object's effective activity and drives its components through creation, enabling and
 * disabling. An object counts as active when its own flag and those of its ancestors are set; the
 * result is cached and forgotten when a flag or parent changes. Attach sets the owner before
 * Create, which relies on it.
 */
#include "engine/object/scene_object.h"

#include "engine/core/log.h"
#include "engine/object/scene.h"

namespace dw {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::RefreshActive() const {
  const Transform* parent = transform_.Parent();
  activeCache_ = active_ && (!parent || parent->Object().ActiveInHierarchy()) ? 1 : 0;
}

void SceneObject::HierarchyChanged() {
  // Stopping here is sound: a cached 1 below would have filled this cache too, and a cached 0
  // below rests on a switched-off object in between.
  if (activeCache_ < 0) return;
  activeCache_ = -1;
  for (Transform* child : transform_.Children()) child->Object().HierarchyChanged();
}

void SceneObject::SetActive(bool active) {
  if (active == active_) return;
  // Read before the flag flips: under an inactive parent both readings are false, so no callbacks
  // run.
  const bool was = ActiveInHierarchy();
  active_ = active;
  HierarchyChanged();
  const bool now = ActiveInHierarchy();
  if (was != now) NotifyActiveChanged(now);
}

void SceneObject::NotifyActiveChanged(bool nowActive) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Components awaiting Create are skipped, since Create sends their first OnEnable.
    if (c->dead_ || !c->created_) continue;
    if (!nowActive) c->StopAllSequences();
    if (!c->enabled_) continue;
    try {
      if (nowActive)
        c->OnEnable();
      else
        c->OnDisable();
    } catch (const std::exception& e) {
      LogError("{} on '{}': {}", nowActive ? "OnEnable" : "OnDisable", name_, e.what());
    }
  }
  // A child whose own flag is off was inactive before and stays so.
  for (Transform* child : transform_.Children())
    if (child->Object().active_) child->Object().NotifyActiveChanged(nowActive);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, const std::string* typeName, bool deferCreate) {
  Component* c = component.get();
  c->owner_ = this;
  c->typeName_ = typeName ? typeName : (Component::typeNameResolver ? Component::typeNameResolver(typeid(*c)) : nullptr);
  components_.push_back(std::move(component));
  scene_.OnComponentAttached(c);
  if (!deferCreate) Create(*c);
  return c;
}

void SceneObject::Create(Component& c) {
  if (c.created_) return;
  // Set before OnCreate, so a nested call does nothing and a throw is not retried.
  c.created_ = true;
  try {
    c.OnCreate();
    if (c.enabled_ && c.owner_->ActiveInHierarchy()) c.OnEnable();
  } catch (const std::exception& e) {
    LogError("OnCreate of {} on '{}': {}", c.TypeName(), c.owner_->Name(), e.what());
  }
}

Component* SceneObject::GetComponentByName(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->Destroying() && c->TypeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace dw
