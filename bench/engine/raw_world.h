#pragma once
// The night level stepped by Bullet and Detour calls alone, with no engine in between: the
// baseline the engine's frame cost is compared with. Same boxes, same navmesh triangles and
// build settings, same agents, targets, ray casts and player sweep as NightScene.
#include <memory>

namespace dwbench {

class RawWorld {
 public:
  explicit RawWorld(int walkers);
  ~RawWorld();
  RawWorld(const RawWorld&) = delete;
  RawWorld& operator=(const RawWorld&) = delete;

  void Frame();
  [[nodiscard]] bool Ready() const;
  [[nodiscard]] int ActiveAgents() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace dwbench
