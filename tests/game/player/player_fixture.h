/*
 * Gives player tests a scene they assemble step by step and advance at a fixed 60 frames per
 * second. SetUp leaves a scene with a StaticS object; a test then calls Floor, Block and Player as
 * needed and moves time with Frame, Run or PeakOver. Player has to come before Feet and PeakOver,
 * which read the player pointer it fills in.
 */
#pragma once
// A small level built in code around a player made like the player template: floor, spawn
// marker, jump button, body with controller, statistics and camera. Frames run in the loop's
// order with scripted input.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/object/layers.h"
#include "engine/object/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"
#include "game/player/MySkin.h"
#include "game/player/PlayerCompanions.h"
#include "game/player/PlayerParts.h"
#include "support/frame_stepper.h"
#include "support/game_process.h"

namespace dwtest {

using dw::Vec3;

class PlayerScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  std::optional<ScratchSaveDir> saveDir_;  // declared before the scene: outlives it
  dw::Scene scene{"TestPlayer"};
  dw::ScriptedInput script;
  duskwell::FPSController* player = nullptr;
  dw::CharacterController* body = nullptr;
  duskwell::PlayerUpgrades* upgrades = nullptr;
  dw::SceneObject* camera = nullptr;
  dw::SceneObject* spawn = nullptr;

  void SetUp() override {
    RegisterGame();
    ResetGameProcess();
    saveDir_.emplace("player");
    duskwell::StaticS::_Language = "English";
    dw::Scene::SetActive(&scene);
    scene.CreateObject("StaticS")->AddComponent<duskwell::StaticS>();
  }
  // The scene is a member and outlives TearDown, so the active pointer is cleared here before it
  // can dangle.
  void TearDown() override {
    dw::Scene::SetActive(nullptr);
    duskwell::StaticS::ResetStatics();
  }

  // Corners become centre and size: (-5, 2.1, 4) to (5, 2.4, 10) gives centre (0, 2.25, 7) and
  // size (10, 0.3, 6). hi must exceed lo on each axis.
  dw::SceneObject* Block(const std::string& name, const Vec3& lo, const Vec3& hi, bool trigger = false) {
    dw::SceneObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition((lo + hi) * 0.5f);
    auto* b = o->AddComponent<dw::BoxCollider>();
    b->size = hi - lo;
    b->isTrigger = trigger;
    return o;
  }
  void Floor() { Block("Floor", {-30, -1, -30}, {30, 0, 30}); }

  // The player with its feet at the spawn marker.
  void Player(const Vec3& spawnAt = {0, 0.1f, 0}, const std::string& device = "mobile") {
    duskwell::StaticS::_Device = device;
    spawn = scene.CreateObject("Spawn");
    spawn->GetTransform().SetPosition(spawnAt);
    spawn->AddComponent<duskwell::SpawnPlayer>();
    scene.CreateObject("JumpButton")->AddComponent<duskwell::ButtobJump>();
    dw::SceneObject* o = scene.CreateObject("Player");
    o->SetTag("Player");
    o->SetLayer(dw::Layers::NameToLayer("Player"));
    body = o->AddComponent<dw::CharacterController>();
    body->radius = 0.4f;
    body->height = 1.8f;
    // Half the height, so the body spans 0 to 1.8 above the object's position and Feet() can
    // return that position.
    body->center = {0, 0.9f, 0};
    upgrades = o->AddComponent<duskwell::PlayerUpgrades>();
    camera = scene.CreateObject("Camera", &o->GetTransform());
    camera->GetTransform().SetLocalPosition({0, 1.2f, 0.1f});
    player = o->AddComponent<duskwell::FPSController>();
    // No frame runs between adding the controller and setting these, so its first frame finds
    // them.
    player->_cameraR = camera;
    player->_PlayerUpgrades = upgrades;
  }

  void Frame() {
    dw::Input::BeginFrame();
    // Scripted events are applied after BeginFrame and before the step, with a time one frame
    // ahead of the clock.
    script.ApplyFrame(dw::Time::time + kDt);
    StepFrame(scene, kDt);
  }
  void Run(float seconds) {
    // The small margin keeps rounding in t from adding a frame: 1 s is 60 frames, 0.52 s is 32.
    for (float t = 0; t < seconds - 1e-5f; t += kDt) Frame();
  }
  [[nodiscard]] Vec3 Feet() const { return player->GetTransform().Position(); }
  // Highest feet height over `seconds`.
  float PeakOver(float seconds) {
    float peak = Feet().y;
    for (float t = 0; t < seconds; t += kDt) {
      Frame();
      peak = std::max(peak, Feet().y);
    }
    return peak;
  }
};

}  // namespace dwtest
