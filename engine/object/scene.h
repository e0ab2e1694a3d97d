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
  // Components that are a T (a component class or an interface one implements), in creation
  // order. The matches are kept between calls, so a query asked every frame costs no
  // dynamic_cast of every component.
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachOfType<T>([&](Component&, T& t) { out.push_back(&t); }, includeInactive);
    return out;
  }
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
    const std::vector<TypeMatch>& matches = MatchesOf<T>();
    for (const TypeMatch& m : matches)
      if (Counts(*m.component, includeInactive)) return static_cast<T*>(m.cast);
    return nullptr;
  }
  // f(Component&, T&) for what FindObjectsOfType would list, without making the list. f may add
  // components (they are not visited) but not flush destructions.
  template <class T, class F>
  void ForEachOfType(F&& f, bool includeInactive = false) const {
    const std::vector<TypeMatch>& matches = MatchesOf<T>();
    for (size_t i = 0, n = matches.size(); i < n; ++i)
      if (const TypeMatch m = matches[i]; Counts(*m.component, includeInactive)) f(*m.component, *static_cast<T*>(m.cast));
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
  // The components that are a T, in creation order. Each type's list follows components_: new
  // components are looked at on the next query, destroyed ones leave when components_ drops
  // them (DestroyNow). Activity is checked on each query, since it changes without the list.
  struct TypeMatch {
    Component* component;
    void* cast;  // the component as a T*
  };
  struct TypeMatches {
    size_t scanned = 0;  // components_[0, scanned) have been looked at
    std::vector<TypeMatch> found;
  };
  template <class T>
  const std::vector<TypeMatch>& MatchesOf() const {
    TypeMatches& m = typeMatches_[std::type_index(typeid(T))];
    for (; m.scanned < components_.size(); ++m.scanned)
      if (T* t = dynamic_cast<T*>(components_[m.scanned])) m.found.push_back({components_[m.scanned], static_cast<void*>(t)});
    return m.found;
  }
  static bool Counts(const Component& c, bool includeInactive) {
    return !c.Destroying() && (includeInactive || c.Object().ActiveInHierarchy());
  }
  // Keeps the type lists in step with components_ losing its dead components.
  void DropDeadMatches();

  void MarkForDestroy(SceneObject* object);
  void DestroyNow(std::vector<SceneObject*>& objects, std::vector<Component*>& components);

  static inline Scene* active_ = nullptr;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // creation order
  mutable std::unordered_map<std::type_index, TypeMatches> typeMatches_;
  std::vector<size_t> aliveBefore_;  // DropDeadMatches' buffer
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
