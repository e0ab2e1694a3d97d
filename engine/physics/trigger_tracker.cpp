#include "engine/physics/trigger_tracker.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/core/log.h"
#include "engine/object/scene_object.h"
#include "engine/physics/penetration_collector.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace dw {
namespace {

// A standalone collider placed no later than `count` (0: none counts).
bool StoodSince(const ColliderBody* b, std::uint64_t count) { return b && b->object && b->placedAt <= count; }

// Everything a trigger object overlaps (penetration, not mere proximity).
// `out` is the tracker's buffer, reused by every trigger and step.
// `stillUpTo` (the probe stood still since the last step, else 0): colliders that stood still
// too are left out, their overlaps with the probe being those of the last step.
struct OverlapCollector : PenetrationCollector {
  OverlapCollector(const btCollisionObject* probe, std::vector<Collider*>& out, std::uint64_t still)
      : PenetrationCollector(probe, out), stillUpTo(still) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (stillUpTo != 0 && StoodSince(PhysicsWorld::StandaloneBody(o), stillUpTo)) return false;
    return o != self && PhysicsWorld::ColliderOf(o) != nullptr;
  }
  std::uint64_t stillUpTo;
};

bool StoodSince(const Handle<Collider>& c, std::uint64_t count) { return c && StoodSince(c->Body(), count); }

void Deliver(SceneObject& receiver, Collider& other, bool enter) {
  if (receiver.Destroying() || !receiver.ActiveInHierarchy()) return;
  // Handlers may add or destroy components: walk a snapshot of weak handles (on the stack for the
  // usual handful of components).
  constexpr size_t kInline = 8;
  std::array<Handle<Component>, kInline> inlineList;
  std::vector<Handle<Component>> longList;
  const size_t count = receiver.Components().size();
  Handle<Component>* list = inlineList.data();
  if (count > kInline) {
    longList.resize(count);
    list = longList.data();
  }
  for (size_t i = 0; i < count; ++i) list[i] = Handle<Component>(receiver.Components()[i].get());
  const Handle<Collider> otherAlive(&other);
  for (size_t i = 0; i < count; ++i) {
    const Handle<Component>& h = list[i];
    Component* c = h.Get();
    if (!c || c->Destroying()) continue;
    if (!otherAlive) return;
    try {
      if (enter)
        c->OnTriggerEnter(other);
      else
        c->OnTriggerExit(other);
    } catch (const std::exception& e) {
      LogError("{} of {} on '{}': {}", enter ? "OnTriggerEnter" : "OnTriggerExit", c->TypeName(), receiver.Name(),
               e.what());
    } catch (...) {
      LogError("{} of {} on '{}': unknown error", enter ? "OnTriggerEnter" : "OnTriggerExit", c->TypeName(),
               receiver.Name());
    }
  }
}

}  // namespace

void NotifyTrigger(Collider& self, Collider& other, bool enter) {
  SceneObject& own = self.Object();
  Rigidbody* rb = self.AttachedRigidbody();
  SceneObject* bodyObject = rb && &rb->Object() != &own ? &rb->Object() : nullptr;
  const Handle<SceneObject> bodyHandle(bodyObject);
  const Handle<Collider> selfAlive(&self);
  Deliver(own, other, enter);
  if (bodyHandle && selfAlive) Deliver(*bodyHandle.Get(), other, enter);
}

TriggerTracker::PairList::iterator TriggerTracker::LowerBound(const Key& key) {
  return std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const auto& p, const Key& k) { return p.first < k; });
}

TriggerTracker::PairList::iterator TriggerTracker::FindPair(const Key& key) {
  auto it = LowerBound(key);
  return it != pairs_.end() && it->first == key ? it : pairs_.end();
}

void TriggerTracker::Update(PhysicsWorld& world) {
  for (auto& [key, pair] : pairs_) pair.seen = false;
  // The spare lists are moved out so a nested call (from a handler) cannot touch them mid-walk.
  std::vector<Event> enters = std::move(spareEnters_);
  std::vector<Event> events = std::move(spareEvents_);
  enters.clear();
  events.clear();
  // Walls, floors and the doors' triggers stand still: two colliders that both stood where they
  // were at the last step overlap as they did then, and are not tested again.
  const std::uint64_t still = testedAt_;
  testedAt_ = world.PlaceCount();
  for (const auto& bp : world.Colliders()) {
    const ColliderBody& t = *bp;
    if (!t.trigger || !t.object) continue;
    OverlapCollector collect(t.object.get(), overlaps_, StoodSince(&t, still) ? still : 0);
    world.Dynamics().contactTest(t.object.get(), collect);
    for (Collider* other : collect.found) {
      const ColliderBody* o = other->Body();
      if (!o || &other->Object() == &t.owner->Object()) continue;
      const Key key = t.id < o->id ? Key{t.id, o->id} : Key{o->id, t.id};
      auto it = LowerBound(key);
      if (it != pairs_.end() && it->first == key) {
        it->second.seen = true;
        continue;
      }
      Pair fresh;
      fresh.a = t.id < o->id ? t.owner : other;
      fresh.b = t.id < o->id ? other : t.owner;
      fresh.seen = true;
      it = pairs_.insert(it, {key, std::move(fresh)});
      enters.push_back({key, it->second.a, it->second.b, true});
    }
  }
  if (still != 0)
    for (auto& [key, pair] : pairs_)
      if (!pair.seen && StoodSince(pair.a, still) && StoodSince(pair.b, still)) pair.seen = true;
  size_t kept = 0;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (!pairs_[i].second.seen) {
      const Pair& gone = pairs_[i].second;
      if (gone.toldA || gone.toldB) events.push_back({pairs_[i].first, gone.a, gone.b, false, gone.toldA, gone.toldB});
      continue;
    }
    if (kept != i) pairs_[kept] = std::move(pairs_[i]);
    ++kept;
  }
  pairs_.resize(kept);
  std::sort(enters.begin(), enters.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
  events.insert(events.end(), enters.begin(), enters.end());
  Dispatch(events);
  spareEnters_ = std::move(enters);
  spareEvents_ = std::move(events);
}

void TriggerTracker::Forget(const ColliderBody& body, bool notify) {
  std::vector<Event> exits;
  size_t kept = 0;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (pairs_[i].first.first == body.id || pairs_[i].first.second == body.id) {
      const Pair& gone = pairs_[i].second;
      if (notify && (gone.toldA || gone.toldB))
        exits.push_back({pairs_[i].first, gone.a, gone.b, false, gone.toldA, gone.toldB});
      continue;
    }
    if (kept != i) pairs_[kept] = std::move(pairs_[i]);
    ++kept;
  }
  pairs_.resize(kept);
  Dispatch(exits);
}

void TriggerTracker::Dispatch(std::vector<Event>& events) {
  for (Event& e : events) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    if (!e.enter) {
      if (e.toldA) NotifyTrigger(*a, *b, false);
      if (e.toldB && e.a && e.b) NotifyTrigger(*b, *a, false);
      continue;
    }
    // Handlers may make either side leave the world (sending the exits owed so far): each
    // side is told only while the pair still exists, and marked before it is told.
    auto it = FindPair(e.key);
    if (it == pairs_.end() || it->second.toldA || it->second.toldB) continue;
    it->second.toldA = true;
    NotifyTrigger(*a, *b, true);
    it = FindPair(e.key);
    if (it == pairs_.end() || !e.a || !e.b) continue;
    it->second.toldB = true;
    NotifyTrigger(*b, *a, true);
  }
}

}  // namespace dw
