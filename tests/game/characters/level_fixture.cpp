/*
 * Builds a fresh level for each character test and advances it by hand. SetUp puts the
 * process-wide game state into a known condition, makes the fixture's scene active, adds the core
 * services and the spawn marker, then lays out the boxes and bakes the navmesh from them. Tests
 * add patrol points, the player and murderers afterwards and move time on through StepFrame and
 * Step, both in steps of kDt. TearDown clears the shared state so that the next test starts clean.
 */
#include "level_fixture.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/random.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/colliders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/instantiate.h"
#include "game/characters/BlueMonster.h"
#include "game/characters/ClassPoints.h"
#include "game/characters/GuestRandom.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"
#include "game/player/PlayerParts.h"
#include "support/frame_stepper.h"
#include "support/game_process.h"

namespace chartest {

void LevelTest::SetUp() {
  dwtest::RegisterGame();
  dwtest::ResetGameProcess();
  dw::AudioDevice::Init(true);
  // Fixed seeds for both generators make their draws repeat from run to run.
  dw::Random::Seed(7);
  duskwell::GuestRandom::Seed(7);
  duskwell::StaticS::_BotsOnScene = std::make_shared<std::vector<dw::Handle<duskwell::Bots>>>();
  duskwell::StaticS::_Lifes = 3;
  dw::Scene::SetActive(&scene_);
  // Characters and the player are not scenery.
  scene_.SetSettings({{"navmesh", {{"layers", {"Default"}}}}});

  // The event manager has to be initialised before StartListening below, and PrefabS before
  // AddMurderer loads a template.
  dw::SceneObject* core = scene_.CreateObject("Core");
  core->AddComponent<duskwell::EventManager>()->_Initialization();
  core->AddComponent<duskwell::PrefabS>()->_Initialization();
  dw::SceneObject* spawn = scene_.CreateObject("PlayerSpawn");
  spawn->GetTransform().SetPosition(gPlayerSpawn);
  spawn->AddComponent<duskwell::SpawnPlayer>();
  duskwell::EventManager::StartListening("CanvasLifeMinus", nullptr, "log",
                                         [this](const duskwell::EventData&) { lifeMinusLog_.push_back("open"); });

  // Boxes take a centre and a full size. Walls centred at h / 2 stand on y = 0, and floors 0.2
  // thick centred at -0.1 have their top there. RoomWest at -8.2 with t = 0.4 has its inner face
  // at x = -8.
  constexpr float h = 3, t = 0.4f;
  AddBox("RoomFloor", {0, -0.1f, 8}, {16, 0.2f, 16});
  AddBox("CorridorFloor", {0, -0.1f, 28}, {3, 0.2f, 24});
  AddBox("RoomWest", {-8.2f, h / 2, 8}, {t, h, 16.8f});
  AddBox("RoomEast", {8.2f, h / 2, 8}, {t, h, 16.8f});
  AddBox("RoomSouth", {0, h / 2, -0.2f}, {16.8f, h, t});
  // The two north walls cover x -8 to -1.5 and 1.5 to 8, leaving the 3 m opening into the
  // corridor.
  AddBox("RoomNorthWest", {-4.75f, h / 2, 16.2f}, {6.5f, h, t});
  AddBox("RoomNorthEast", {4.75f, h / 2, 16.2f}, {6.5f, h, t});
  AddBox("CorridorWest", {-1.7f, h / 2, 28}, {t, h, 24});
  AddBox("CorridorEast", {1.7f, h / 2, 28}, {t, h, 24});
  AddBox("CorridorEnd", {0, h / 2, 40.2f}, {3.4f, h, t});
  AddBox("SightWall", {0, h / 2, 8}, {6, h, t});
  AddBox("ClosetSouth", {5.5f, h / 2, 11}, {3.4f, h, t});
  AddBox("ClosetNorth", {5.5f, h / 2, 15}, {3.4f, h, t});
  AddBox("ClosetWest", {4, h / 2, 13}, {t, h, 4.4f});
  AddBox("ClosetEast", {7, h / 2, 13}, {t, h, 4.4f});
  // Comes after the last box, since the mesh is baked from the scenery present at this moment.
  ASSERT_TRUE(scene_.System<dw::NavigationSystem>().BuildFromScene());
}

void LevelTest::TearDown() {
  dw::Scene::SetActive(nullptr);
  duskwell::StaticS::ResetStatics();
  // A test that ends in a game over leaves a scene request behind.
  dw::SceneManager::ClearRequest();
}

void LevelTest::AddBox(const std::string& name, dw::Vec3 center, dw::Vec3 size) {
  dw::SceneObject* o = scene_.CreateObject(name);
  o->GetTransform().SetPosition(center);
  o->GetTransform().SetLocalScale(size);  // unit collider and cube, scaled
  o->AddComponent<dw::BoxCollider>();
  auto* r = o->AddComponent<dw::MeshRenderer>();
  r->mesh = dw::Mesh::Primitive("Primitives/Cube");
  // Thickness tells the two apart: floors are 0.2 high, walls 3.
  const bool floor = size.y < 0.5f;
  static const auto floorLook = dw::Material::Solid({0.32f, 0.27f, 0.22f, 1}, "floor");
  static const auto wallLook = dw::Material::Solid({0.42f, 0.40f, 0.36f, 1}, "wall");
  r->materials = {floor ? floorLook : wallLook};
}

void LevelTest::AddPatrolPoint(dw::Vec3 position) {
  dw::SceneObject* o = scene_.CreateObject("PatrolPoint");
  o->GetTransform().SetPosition(position);
  o->AddComponent<duskwell::ClassPoints0>();
}

duskwell::FPSController* LevelTest::AddPlayer(dw::Vec3 position) {
  playerObject_ = scene_.CreateObject("Player");
  playerObject_->SetTag("Player");
  playerObject_->SetLayer(dw::Layers::NameToLayer("Player"));
  auto* capsule = playerObject_->AddComponent<dw::CapsuleCollider>();
  // Half the height, so the object's position is at the feet.
  capsule->center = {0, 0.9f, 0};
  capsule->radius = 0.35f;
  capsule->height = 1.8f;
  listener_ = playerObject_->AddComponent<dw::AudioListener>();
  auto* player = playerObject_->AddComponent<duskwell::FPSController>();
  player->_AudioListener = listener_;
  // Runs the start-up now, so the marker can be checked before MovePlayer overrides it.
  scene_.RunStarts();
  EXPECT_EQ(duskwell::StaticS::_FPSController.Get(), player);
  EXPECT_LT(glm::distance(playerObject_->GetTransform().Position(), gPlayerSpawn), 0.01f) << "started on the marker";
  MovePlayer(position);
  return player;
}

duskwell::BlueMonster* LevelTest::AddMurderer(dw::Vec3 position, float yaw) {
  const dw::Quat rotation = dw::QuatFromEulerDegrees({0, yaw, 0});
  dw::SceneObject* o = dw::Instantiate(duskwell::PrefabS::Load("Bots/Enemy/Murderer"), scene_,
                                       dw::Placement{nullptr, false, &position, &rotation});
  EXPECT_NE(o, nullptr) << "Bots/Enemy/Murderer";
  return o ? o->GetComponent<duskwell::BlueMonster>() : nullptr;
}

void LevelTest::StepFrame() { dwtest::StepFrame(scene_, kDt); }
void LevelTest::Step(float seconds) { dwtest::StepSeconds(scene_, seconds, kDt); }

// Needs AddPlayer first, because playerObject_ is null until then.
void LevelTest::MovePlayer(dw::Vec3 position) { playerObject_->GetTransform().SetPosition(position); }

}  // namespace chartest
