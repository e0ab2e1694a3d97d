// Cost of ray casts and of one physics frame in a level-sized scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"

namespace {

using dw::Vec3;

// A 60 x 60 m floor with 199 boxes (walls, crates, pillars) on a jittered grid, and characters.
struct Level {
  dw::Scene scene{"bench"};
  // Not owned: the components belong to objects of the scene.
  std::vector<dw::CharacterController*> walkers;

  // The clock is global, so it is reset first. The floor's top lies at y 0 and the boxes reach
  // from there to y 2.
  explicit Level(int characters) {
    dw::Time::Reset();
    Add({0, -0.5f, 0}, {60, 1, 60});
    for (int i = 0; i < 199; ++i) {
      // 14 boxes to a row, 4 m apart, each shifted by up to 1 m. Box 15 is in column 1, row 1:
      // about x -21.6, z -23.0, with size 0.5 x 2 x 2. Sines instead of random draws give the same
      // level on each run.
      const float x = static_cast<float>(i % 14) * 4 - 26 + std::sin(i * 1.7f);
      const float z = static_cast<float>(i / 14) * 4 - 26 + std::cos(i * 2.3f);
      Add({x, 1, z}, {0.5f + (i % 3), 2, 0.5f + (i % 4) * 0.5f});
    }
    for (int i = 0; i < characters; ++i) {
      dw::SceneObject* o = scene.CreateObject("Walker");
      o->GetTransform().SetPosition({static_cast<float>(i % 5) * 6 - 12 + 2, 0.1f, static_cast<float>(i / 5) * 6 - 12 + 2});
      auto* c = o->AddComponent<dw::CharacterController>();
      c->radius = 0.4f;
      c->height = 1.8f;
      c->center = {0, 0.9f, 0};
      walkers.push_back(c);
    }
    // One untimed step, so the first step's cost stays out of the measured loop.
    Frame(0);
  }
  void Add(const Vec3& at, const Vec3& size) {
    dw::SceneObject* o = scene.CreateObject("Box");
    o->GetTransform().SetPosition(at);
    o->AddComponent<dw::BoxCollider>()->size = size;
  }
  // One 50 Hz frame: every character moves, then the physics step.
  void Frame(int n) {
    // No frame loop runs here, so the clock is moved by hand, before the moves and the physics
    // step.
    dw::Time::time += 0.02f;
    dw::Time::deltaTime = 0.02f;
    ++dw::Time::frameCount;
    for (size_t i = 0; i < walkers.size(); ++i) {
      // The heading turns 0.01 rad a frame, so at 3 m/s an unblocked character walks a circle of 6
      // m radius in about 628 frames. Adding the index makes them head different ways.
      const float a = n * 0.01f + static_cast<float>(i);
      walkers[i]->Move(Vec3(std::sin(a) * 3, -6.81f, std::cos(a) * 3) * 0.02f);
    }
    scene.RunFixedUpdates();
  }
};

// Rays start on a 20 m circle and point at its centre, 0.37 rad further round each time; 40 m
// reaches the opposite side.
void BM_RaycastFirstHit(benchmark::State& state) {
  Level level(0);
  dw::RaycastHit hit;
  int i = 0, hits = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(i++) * 0.37f;
    hits += dw::Physics::Raycast(level.scene, {std::sin(a) * 20, 1.5f, std::cos(a) * 20}, {-std::sin(a), 0, -std::cos(a)},
                                 40, hit);
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastFirstHit);

// From a 28 m circle, 60 m is longer than the diameter, so each ray crosses the whole level and
// gathers hits along it.
void BM_RaycastAll(benchmark::State& state) {
  Level level(0);
  int i = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(i++) * 0.37f;
    benchmark::DoNotOptimize(dw::Physics::RaycastAll(level.scene, {std::sin(a) * 28, 1.5f, std::cos(a) * 28},
                                                     {-std::sin(a), 0, -std::cos(a)}, 60));
  }
}
BENCHMARK(BM_RaycastAll);

// The run with 0 characters is the base to subtract from the run with 20. Counting starts at 1
// because the constructor used frame 0.
void BM_FrameWithCharacters(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  int n = 0;
  for (auto _ : state) level.Frame(++n);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithCharacters)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
