#pragma once
// A loaded scene: its objects, the per-scene systems and the per-frame steps the loop calls.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/scene_object.h"
#include "engine/object/scene_system.h"

namespace dw {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();  // OnDestroy for every component in creation order, then the systems go
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& Name() const { return name_; }
  // True while the scene is being discarded (every component is getting OnDestroy).
  [[nodiscard]] bool TearingDown() const { return tearingDown_; }

  // The scene the game code acts on (the loaded one); tests may set their own.
  static Scene* Active() { return active_; }
  static void SetActive(Scene* scene) { active_ = scene; }

  // Objects.
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Destruction takes effect at the end of the frame (after `delay` game seconds when given);
  // children go with their parent.
  void Destroy(SceneObject* object, float delay = 0);
  void Destroy(Component* component);
  [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

  // Queries. Only active objects are found unless `includeInactive`.
  [[nodiscard]] SceneObject* Find(std::string_view name, bool includeInactive = false) const;
  [[nodiscard]] SceneObject* FindWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const TypeMatch& m : MatchesOf<T>())
      if (!m.component->Destroying() && (includeInactive || m.component->Object().ActiveInHierarchy()))
        out.push_back(static_cast<T*>(m.cast));
    return out;
  }
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
    for (const TypeMatch& m : MatchesOf<T>())
      if (!m.component->Destroying() && (includeInactive || m.component->Object().ActiveInHierarchy()))
        return static_cast<T*>(m.cast);
    return nullptr;
  }

  // Systems.
  template <class S>
  S& System() {
    if (S* s = FindSystem<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S* raw = owned.get();
    systemIndex_[std::type_index(typeid(S))] = raw;
    systems_.push_back(std::move(owned));
    return *raw;
  }
  template <class S>
  [[nodiscard]] S* FindSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }
  [[nodiscard]] const std::vector<std::unique_ptr<SceneSystem>>& Systems() const { return systems_; }

  // Free-form settings from the scene file ("navmesh", "environment", ...).
  [[nodiscard]] const nlohmann::json& Settings() const { return *settings_; }
  void SetSettings(const nlohmann::json& settings);

  // Frame steps, in the order the frame loop calls them.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunSequences(float now, long long frame);
  void RunLateUpdates();
  void FlushDestroyed();
  void BroadcastApplicationPause(bool paused);

  // Called by SceneObject when a component is attached / its object's activity changes.
  void OnComponentAttached(Component* c);
  [[nodiscard]] size_t ComponentCount() const { return components_.size(); }

 private:
  // The components that are a T, in creation order, found once per change of the component
  // list: a query asked every frame (game code, the bot) then costs no dynamic_cast of every
  // component. Activity is checked by the caller, since it changes without the list changing.
  struct TypeMatch {
    Component* component;
    void* cast;  // the component as a T*
  };
  struct TypeMatches {
    std::uint64_t version = 0;
    std::vector<TypeMatch> found;
  };
  template <class T>
  const std::vector<TypeMatch>& MatchesOf() const {
    TypeMatches& m = typeMatches_[std::type_index(typeid(T))];
    if (m.version != componentsVersion_) {
      m.found.clear();
      for (Component* c : components_)
        if (T* t = dynamic_cast<T*>(c)) m.found.push_back({c, static_cast<void*>(t)});
      m.version = componentsVersion_;
    }
    return m.found;
  }

  void MarkForDestroy(SceneObject* object);
  void DestroyNow(std::vector<SceneObject*>& objects, std::vector<Component*>& components);

  static inline Scene* active_ = nullptr;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // creation order
  std::uint64_t componentsVersion_ = 1;  // grows whenever components_ changes
  mutable std::unordered_map<std::type_index, TypeMatches> typeMatches_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_, startWaiting_;  // RunStarts' spare buffers, kept between frames
  std::vector<SceneObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  struct Delayed {
    Handle<SceneObject> object;
    float at;
  };
  std::vector<Delayed> delayed_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
  std::unique_ptr<nlohmann::json> settings_;
  bool tearingDown_ = false;
};

// Shorthands for game code: act on the active scene.
void Destroy(SceneObject* object, float delay = 0);
void Destroy(Component* component);

}  // namespace dw
