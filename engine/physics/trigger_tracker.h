#pragma once
// Private to engine/physics: trigger overlap pairs and their enter/exit notifications.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/object/handle.h"
#include "engine/physics/collider.h"

namespace dw {

class PhysicsWorld;
struct ColliderBody;

class TriggerTracker {
 public:
  // After a step: finds what every trigger overlaps now and sends the differences.
  void Update(PhysicsWorld& world);
  // The collider leaves the world: its announced pairs send exits now.
  void Forget(const ColliderBody& body, bool notify);
  [[nodiscard]] size_t PairCount() const { return pairs_.size(); }

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    Handle<Collider> a, b;
    bool toldA = false, toldB = false;  // that side heard the enter: it is owed an exit
    bool seen = false;
  };
  struct Event {
    Key key;
    Handle<Collider> a, b;
    bool enter;
    bool toldA = false, toldB = false;  // exits: which sides to tell
  };
  using PairList = std::vector<std::pair<Key, Pair>>;  // sorted by key; few entries, no node allocations
  PairList::iterator LowerBound(const Key& key);
  PairList::iterator FindPair(const Key& key);
  void Dispatch(std::vector<Event>& events);
  PairList pairs_;
  std::uint64_t testedAt_ = 0;  // the world's PlaceCount when the last Update began
  std::vector<Collider*> overlaps_;  // what one trigger overlaps, reused so steady overlaps allocate nothing
  std::vector<Event> spareEnters_, spareEvents_;  // Update's lists, kept between steps
};

// Sends OnTriggerEnter/Exit(other) to the components that hear about `self`.
void NotifyTrigger(Collider& self, Collider& other, bool enter);

}  // namespace dw
