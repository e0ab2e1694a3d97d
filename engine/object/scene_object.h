#pragma once
// A node of a scene: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/transform.h"

namespace dw {

class Scene;

class SceneObject : public Lifetime {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  [[nodiscard]] int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Deactivation takes effect at once: no more updates, sequences end, colliders leave.
  [[nodiscard]] bool ActiveSelf() const { return active_; }
  [[nodiscard]] bool ActiveInHierarchy() const {
    if (activeCache_ < 0) RefreshActive();
    return activeCache_ != 0;
  }
  void SetActive(bool active);

  [[nodiscard]] Transform& GetTransform() { return transform_; }
  [[nodiscard]] const Transform& GetTransform() const { return transform_; }
  [[nodiscard]] Scene& GetScene() const { return scene_; }
  // Resource path of the template this object was instantiated from ("" otherwise).
  [[nodiscard]] const std::string& TemplatePath() const { return templatePath_; }
  void SetTemplatePath(std::string path, bool traced) {
    templatePath_ = std::move(path);
    traced_ = traced;
  }
  [[nodiscard]] bool Traced() const { return traced_; }
  [[nodiscard]] bool Destroying() const { return destroying_; }

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Attaches a component made elsewhere (the registry); calls OnCreate unless `deferCreate`
  // (the template instantiator sets every field of a whole tree first, then calls Create).
  Component* Attach(std::unique_ptr<Component> component, const std::string* typeName = nullptr,
                    bool deferCreate = false);
  // Runs OnCreate (and OnEnable when active) for a component attached with deferCreate.
  static void Create(Component& component);
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->Destroying()) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->Destroying()) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects are included only when asked.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (T* c = t->Object().GetComponent<T>()) return c;
    return nullptr;
  }
  [[nodiscard]] Component* GetComponentByName(std::string_view typeName) const;
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.Children()) child->Object().CollectInChildren<T>(out, includeInactive);
  }
  void NotifyActiveChanged(bool nowActive);
  void RefreshActive() const;
  // The parent or an ancestor's activity changed: forget the cached hierarchy activity.
  void HierarchyChanged();
  void Expire() { ExpireHandles(); }

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string templatePath_;
  int layer_ = 0;
  bool active_ = true;
  mutable signed char activeCache_ = -1;  // -1 unknown; unknown here means unknown below too
  bool traced_ = false;
  bool destroying_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace dw
