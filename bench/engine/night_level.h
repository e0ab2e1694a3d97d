#pragma once
// A night-like level built in code for the engine benchmarks: a 40 x 40 m hall with pillars and
// wall pieces, the same triangles for the navmesh and the same boxes for physics, and walking
// characters (crowd agent + capsule + one ray cast a frame) with one player controller.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/scene.h"

namespace dwbench {

struct LevelBox {
  dw::Vec3 center;
  dw::Vec3 size;
};

// The static geometry: the floor slab first, then the obstacles.
const std::vector<LevelBox>& LevelBoxes();
// World-space triangles of every box (3 indices per triangle).
void LevelTriangles(std::vector<dw::Vec3>& vertices, std::vector<int>& indices);

// Fixed 60 Hz frames and 50 Hz physics steps, in the order the frame loop runs them.
class FrameClock {
 public:
  void Reset();
  // Advances game time by one frame; returns the physics steps this frame crosses.
  int Advance(float dt = 1.0f / 60.0f);

 private:
  double accumulator_ = 0;
};

// The engine-side world: a scene with static box colliders, a baked-in-code navmesh, N walkers
// and one player walking with a CharacterController.
class NightScene {
 public:
  explicit NightScene(int walkers);
  ~NightScene();
  // One frame through every scene step (starts, fixed updates, updates, sequences, late
  // updates, deferred destruction).
  void Frame();
  [[nodiscard]] dw::Scene& GetScene() { return *scene_; }
  [[nodiscard]] bool Ready() const { return ready_; }
  [[nodiscard]] int ActiveAgents() const;
  [[nodiscard]] long long RayHits() const;

 private:
  std::unique_ptr<dw::Scene> scene_;
  FrameClock clock_;
  bool ready_ = false;
};

// Destinations shared by both worlds: points on the hall floor away from the obstacles.
const std::vector<dw::Vec3>& WalkTargets();

}  // namespace dwbench
