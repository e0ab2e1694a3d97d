#pragma once
// Scenes of real level geometry for physics tests, built from boxes in code, and a stepper that
// runs physics frames the way the frame loop does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace dwtest {

using dw::Vec3;

// Counts trigger notifications by the other collider's object name.
class TriggerRecorder : public dw::Component {
 public:
  std::vector<std::string> log;  // "+Name" on enter, "-Name" on exit
  void OnTriggerEnter(dw::Collider& other) override { log.push_back("+" + other.Object().Name()); }
  void OnTriggerExit(dw::Collider& other) override { log.push_back("-" + other.Object().Name()); }
  [[nodiscard]] int Count(const std::string& entry) const {
    int n = 0;
    for (auto& e : log) n += e == entry;
    return n;
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;
  dw::Scene scene{"physics"};

  void SetUp() override {
    dw::Time::Reset();
    dw::Scene::SetActive(&scene);
  }
  void TearDown() override { dw::Scene::SetActive(nullptr); }

  // A solid box with its centre at `center`.
  dw::SceneObject* Box(const std::string& name, const Vec3& center, const Vec3& size, bool trigger = false) {
    dw::SceneObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(center);
    auto* b = o->AddComponent<dw::BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return o;
  }
  // A box given by its lower and upper corners.
  dw::SceneObject* Block(const std::string& name, const Vec3& lo, const Vec3& hi) {
    return Box(name, (lo + hi) * 0.5f, hi - lo);
  }
  dw::SceneObject* Floor(float y = 0, float half = 20) {
    return Block("Floor", {-half, y - 1, -half}, {half, y, half});
  }
  // A character whose feet are at `feet` (capsule centre one half height above).
  dw::CharacterController* Character(const Vec3& feet, const std::string& name = "Player", float radius = 0.4f,
                                     float height = 1.8f) {
    dw::SceneObject* o = scene.CreateObject(name);
    o->SetTag("Player");
    o->GetTransform().SetPosition(feet);
    auto* c = o->AddComponent<dw::CharacterController>();
    c->radius = radius;
    c->height = height;
    c->center = {0, height * 0.5f, 0};
    return c;
  }

  // One physics step of the frame loop (starts, FixedUpdate, the world step).
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      dw::Time::deltaTime = kDt;
      dw::Time::time += kDt;
      ++dw::Time::frameCount;
      scene.RunStarts();
      scene.RunFixedUpdates();
    }
  }
  // Walks at `velocity` [m/s] with the player's constant sinking speed, one move per step.
  dw::CollisionFlags Walk(dw::CharacterController& c, const Vec3& velocity, float seconds, float sink = 6.81f) {
    dw::CollisionFlags all = dw::CollisionFlags::None;
    for (float t = 0; t < seconds - 1e-4f; t += kDt) {
      Step();
      all |= c.Move((velocity + Vec3(0, -sink, 0)) * kDt);
    }
    return all;
  }
  static Vec3 Feet(const dw::CharacterController& c) { return c.GetTransform().Position(); }

  // Level pieces -----------------------------------------------------------------------------

  // Corridor along +Z from z = 0 to 20, 3 m wide (x -1.5..1.5), with a cross wall at z = 10
  // that has a 1.2 m door gap centred on x = 0.
  void Corridor() {
    Floor();
    Block("WallLeft", {-1.7f, 0, 0}, {-1.5f, 3, 20});
    Block("WallRight", {1.5f, 0, 0}, {1.7f, 3, 20});
    Block("DoorWallLeft", {-1.5f, 0, 10}, {-0.6f, 3, 10.2f});
    Block("DoorWallRight", {0.6f, 0, 10}, {1.5f, 3, 10.2f});
    Block("Lintel", {-0.6f, 2.2f, 10}, {0.6f, 3, 10.2f});
  }

  // Ground floor at y = 0; a straight flight of 15 steps of 0.2 m rise and 0.3 m run starting
  // at z = 2 (x -1..1); the first floor slab (top at y = 3) from z = 6.5 to 12.
  static constexpr float kStoreyHeight = 3.0f;
  void TwoFloorBuilding() {
    Floor();
    for (int i = 0; i < 15; ++i) {
      const float z0 = 2 + 0.3f * i;
      Block("Step" + std::to_string(i), {-1, 0, z0}, {1, 0.2f * (i + 1), z0 + 0.3f});
    }
    Block("FirstFloor", {-4, kStoreyHeight - 0.3f, 6.5f}, {4, kStoreyHeight, 12});
    Block("Roof", {-4, 6, -2}, {4, 6.3f, 12});
  }

  // A 6 x 6 m room with walls, floor and ceiling, centred on the origin.
  void ClosedRoom() {
    Floor(0, 4);
    Block("Ceiling", {-4, 3, -4}, {4, 3.3f, 4});
    Block("WallN", {-4, 0, 3}, {4, 3, 3.3f});
    Block("WallS", {-4, 0, -3.3f}, {4, 3, -3});
    Block("WallE", {3, 0, -4}, {3.3f, 3, 4});
    Block("WallW", {-3.3f, 0, -4}, {-3, 3, 4});
  }

  // Open floor; from z = 3 on, a ceiling slab whose underside is 1.5 m up.
  static constexpr float kLowCeiling = 1.5f;
  void LowCeiling() {
    Floor();
    Block("LowSlab", {-5, kLowCeiling, 3}, {5, kLowCeiling + 0.3f, 10});
  }
};

}  // namespace dwtest
