/*
 * Owns a scene's objects and drives their components through each frame. An attached component
 * enters components_ and pendingStart_; RunStarts starts those that are created, active and
 * enabled, and the update loops then serve the started ones. Destroy only marks and queues, and
 * FlushDestroyed removes through DestroyNow, so the pointers in components_ stay valid while a
 * loop walks them. Component entry points run inside Guarded, so an exception in one component
 * does not stop the others.
 */
#include "engine/object/scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace dw {
namespace {
// Runs one engine entry point; an exception is logged and the frame goes on.
template <class F>
void Guarded(Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogError("{} of {} on '{}': {}", what, c->TypeName(), c->Object().Name(), e.what());
  } catch (...) {
    LogError("{} of {} on '{}': unknown error", what, c->TypeName(), c->Object().Name());
  }
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), settings_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

// OnDestroy runs on the live components before any is marked dead or loses its handles, so each
// can still reach the others.
Scene::~Scene() {
  tearingDown_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->dead_ || !c->created_) continue;
    c->destroying_ = true;
    c->StopAllSequences();
    Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
  }
  for (Component* c : components_) {
    c->dead_ = true;
    c->ExpireHandles();
  }
  for (auto& o : objects_) o->Expire();
  // These lists hold raw pointers to components, so they are emptied before the objects free them.
  // The systems go last, from the back.
  components_.clear();
  typeMatches_.clear();
  pendingStart_.clear();
  objects_.clear();
  while (!systems_.empty()) systems_.pop_back();
  if (active_ == this) active_ = nullptr;
}

void Scene::SetSettings(const nlohmann::json& settings) { *settings_ = settings; }

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* o = owned.get();
  objects_.push_back(std::move(owned));
  if (parent) o->GetTransform().SetParent(parent, false);
  return o;
}

void Scene::OnComponentAttached(Component* c) {
  components_.push_back(c);
  pendingStart_.push_back(c);
}

void Scene::Destroy(SceneObject* object, float delay) {
  if (!object || object->destroying_ || tearingDown_) return;
  // The object stays in use until then. A delay of 2 given at time 10 takes effect in the first
  // FlushDestroyed at time 12 or later; the handle reads as none if the object went earlier.
  if (delay > 0) {
    delayed_.push_back({Handle<SceneObject>(object), Time::time + delay});
    return;
  }
  MarkForDestroy(object);
}

// Flags the whole branch at once, so the Find methods skip it from now on; the flag also keeps an
// object from being queued twice.
void Scene::MarkForDestroy(SceneObject* object) {
  if (object->destroying_) return;
  object->destroying_ = true;
  destroyObjects_.push_back(object);
  for (Transform* child : object->GetTransform().Children()) MarkForDestroy(&child->Object());
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroying_ || tearingDown_) return;
  component->destroying_ = true;
  destroyComponents_.push_back(component);
}

SceneObject* Scene::Find(std::string_view name, bool includeInactive) const {
  for (auto& o : objects_)
    if (!o->destroying_ && o->Name() == name && (includeInactive || o->ActiveInHierarchy())) return o.get();
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroying_ && o->Tag() == tag && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->destroying_ && o->Tag() == tag && o->ActiveInHierarchy()) out.push_back(o.get());
  return out;
}

void Scene::RunStarts() {
  // Components attached while starting (the start-up component adds several) start in the same frame.
  // The lists borrow the scene's spare buffers: components of inactive objects wait here every
  // frame, and that must not allocate. A nested call finds the spares taken and makes its own.
  for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
    std::vector<Component*> batch = std::move(startBatch_);
    batch.clear();
    // Emptied here, so pendingStart_ collects only what is attached while this batch starts.
    batch.swap(pendingStart_);
    // Waiting components go back in order, so the steady case is sorted already (and stable_sort
    // would allocate its buffer).
    const auto byOrder = [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); };
    // Stable, so equal orders keep their place: orders 0, -10, 0 start as the second, the first,
    // the third.
    if (!std::is_sorted(batch.begin(), batch.end(), byOrder)) std::stable_sort(batch.begin(), batch.end(), byOrder);
    std::vector<Component*> waiting = std::move(startWaiting_);
    waiting.clear();
    bool startedAny = false;
    for (Component* c : batch) {
      if (c->dead_ || c->destroying_ || c->started_) continue;
      if (!c->created_ || !c->IsActiveAndEnabled()) {
        waiting.push_back(c);  // starts once it is active and enabled
        continue;
      }
      // Set before the call, so a Start that throws or leads back into RunStarts is not run twice.
      c->started_ = true;
      startedAny = true;
      Guarded(c, "Start", [&] { c->Start(); });
    }
    // Waiting components go back in front of newcomers. If 3 wait and 2 were attached, the size is
    // 5, not 3, and another pass may follow.
    pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
    const bool nothingNew = pendingStart_.size() == waiting.size();
    batch.clear();
    startBatch_ = std::move(batch);
    waiting.clear();
    startWaiting_ = std::move(waiting);
    if (!startedAny) break;
    if (nothingNew) break;  // nothing new was attached
  }
}

void Scene::RunFixedUpdates() {
  // Taken once: components attached during the loop are left for the next step. Indexing still
  // works when the list grows.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // The base FixedUpdate sets the unused bit on its first call, and this test then skips the
    // component for good. An override must therefore not call the base version, or its calls end
    // after one step.
    if (!(c->unusedSteps_ & Component::kUnusedFixedUpdate) && c->started_ && c->IsActiveAndEnabled())
      Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); });
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::fixedDeltaTime);
}

void Scene::RunUpdates() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeUpdate(Time::deltaTime);
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!(c->unusedSteps_ & Component::kUnusedUpdate) && c->started_ && c->IsActiveAndEnabled())
      Guarded(c, "Update", [&] { c->Update(); });
  }
}

void Scene::RunSequences(float now, long long frame) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Unlike the update steps, this asks for neither started_ nor enabled_.
    if (c->HasSequences() && !c->dead_) Guarded(c, "sequence", [&] { c->TickSequences(now, frame); });
  }
}

void Scene::RunLateUpdates() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!(c->unusedSteps_ & Component::kUnusedLateUpdate) && c->started_ && c->IsActiveAndEnabled())
      Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateUpdate(Time::deltaTime);
}

void Scene::BroadcastApplicationPause(bool paused) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->created_ && !c->dead_) Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void Scene::FlushDestroyed() {
  if (!delayed_.empty()) {
    // Compacted in place: an object waiting for its delayed destroy costs nothing per frame.
    size_t kept = 0;
    // Slides the kept entries down: with A due and B and C waiting, B moves to place 0 and C to 1,
    // and the erase below cuts the leftover place.
    for (size_t i = 0; i < delayed_.size(); ++i) {
      SceneObject* o = delayed_[i].object.Get();
      if (!o) continue;
      if (Time::time >= delayed_[i].at) {
        MarkForDestroy(o);
        continue;
      }
      if (kept != i) delayed_[kept] = std::move(delayed_[i]);
      ++kept;
    }
    delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(kept), delayed_.end());
  }
  // OnDestroy may destroy more; a few passes settle it.
  for (int pass = 0; pass < 8 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++pass) {
    std::vector<SceneObject*> objects;
    std::vector<Component*> components;
    // Swapped out, so whatever OnDestroy destroys lands in fresh queues for the next pass. What is
    // left after 8 passes waits for the next flush.
    objects.swap(destroyObjects_);
    components.swap(destroyComponents_);
    DestroyNow(objects, components);
  }
}

// The order matters: gather the whole batch, call OnDestroy, mark dead and expire handles, drop
// the scene's raw pointers, and only then free.
void Scene::DestroyNow(std::vector<SceneObject*>& objects, std::vector<Component*>& components) {
  // Children attached after the parent was marked go too.
  for (size_t i = 0; i < objects.size(); ++i)
    for (Transform* child : objects[i]->GetTransform().Children())
      if (!child->Object().destroying_) {
        child->Object().destroying_ = true;
        objects.push_back(&child->Object());
      }
  for (SceneObject* o : objects) {
    if (o->Traced() && Trace::Enabled()) Trace::Line("destroy", o->TemplatePath());
    for (auto& c : o->components_) components.push_back(c.get());
  }
  for (Component* c : components) {
    if (c->dead_) continue;
    c->destroying_ = true;
    c->StopAllSequences();
    if (c->created_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
  }
  // A second loop, so that handles within the batch still work in each OnDestroy above.
  for (Component* c : components) {
    c->dead_ = true;
    c->ExpireHandles();
  }
  for (SceneObject* o : objects) o->Expire();

  auto isDead = [](Component* c) { return c->dead_; };
  // Must come before the erase below, as it reads dead_ and the places of the old list.
  DropDeadMatches();
  components_.erase(std::remove_if(components_.begin(), components_.end(), isDead), components_.end());
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), isDead), pendingStart_.end());
  // Drop the components of surviving objects that were destroyed one by one.
  for (Component* c : components) {
    SceneObject* owner = c->owner_;
    // A destroyed object frees its components along with itself; only a surviving owner needs the
    // erase, which frees the component.
    if (owner->destroying_) continue;
    auto& list = owner->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
  }
  for (SceneObject* o : objects) {
    Transform* parent = o->GetTransform().Parent();
    // Only the top of a destroyed branch has a surviving parent to leave.
    if (parent && !parent->Object().destroying_) parent->DetachChild(&o->GetTransform());
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->Alive(); }),
                 objects_.end());
}

void Scene::DropDeadMatches() {
  if (typeMatches_.empty()) return;
  // How many live components stand before each place: where a list's scanned mark moves to.
  aliveBefore_.resize(components_.size() + 1);
  aliveBefore_[0] = 0;
  for (size_t i = 0; i < components_.size(); ++i) aliveBefore_[i + 1] = aliveBefore_[i] + (components_[i]->dead_ ? 0 : 1);
  for (auto& [type, m] : typeMatches_) {
    std::erase_if(m.found, [](const TypeMatch& t) { return t.component->dead_; });
    // For live, dead, live, live the counts are 0, 1, 1, 2, 3, so a mark of 3 becomes 2. The extra
    // last entry serves a mark at the end of the list.
    m.scanned = aliveBefore_[m.scanned];
  }
}

void Destroy(SceneObject* object, float delay) {
  if (object) object->GetScene().Destroy(object, delay);
}

void Destroy(Component* component) {
  if (component) component->GetScene().Destroy(component);
}

}  // namespace dw
