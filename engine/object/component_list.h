#pragma once
// The components of one kind in a scene, in creation order, listed by themselves when they are
// made: a reader that runs every frame (lights, world sprites) then needs no scan of every
// component of the scene, and no dynamic_cast of each.
#include <algorithm>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/scene_object.h"
#include "engine/object/scene_system.h"

namespace dw {

class Scene;

// T is what is listed: the component itself, or an interface it implements.
template <class T>
class ComponentList : public SceneSystem {
 public:
  explicit ComponentList(Scene&) {}

  // From the component's OnCreate. `item` is the component seen as a T.
  void Add(Component& owner, T& item) { entries_.push_back({Handle<Component>(&owner), &owner, &item}); }

  // f(Component&, T&) for each listed component not being destroyed whose object is active in
  // the hierarchy (what FindObjectsOfType gives), in creation order. Destroyed ones are dropped.
  template <class F>
  void ForEachActive(F&& f) {
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    for (const Entry& e : entries_)
      if (!e.owner->Destroying() && e.owner->Object().ActiveInHierarchy()) f(*e.owner, *e.item);
  }

  [[nodiscard]] size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    Handle<Component> handle;
    Component* owner;
    T* item;
  };
  std::vector<Entry> entries_;
};

}  // namespace dw
