/*
 * Dresses a player model in skins and moves its camera between third person and the head, checking
 * after simulated frames what the player ends up with. Each of the two fixtures adds its
 * components to a player scene through one helper, which a test calls once the settings it wants
 * read at start are in place. From then on the tests act through static fields and named events
 * and run frames where a change needs time. Skin names, lives and the camera's state are static,
 * so the components and the tests share them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "game/core/EventManager.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/player/MainCameraCollider.h"
#include "player_fixture.h"

namespace {

using dw::Vec3;
using duskwell::EventManager;
using duskwell::MainCameraCollider;
using duskwell::MySkin;
using duskwell::StaticS;

class SkinTest : public dwtest::PlayerScene {
 protected:
  dw::SkinnedMeshRenderer* renderer = nullptr;
  MySkin* skin = nullptr;
  // The player comes first because the model hangs under its transform. The renderer and the
  // hiding material are assigned before any frame runs, so the skin component has them by its
  // first update.
  void Dressed() {
    Floor();
    Player();
    dw::SceneObject* model = scene.CreateObject("Model", &player->GetTransform());
    renderer = model->AddComponent<dw::SkinnedMeshRenderer>();
    skin = model->AddComponent<MySkin>();
    skin->_SkinnedMeshRenderer = renderer;
    skin->_hideHead = dw::Resources::Load<dw::Material>("Materials/Player/HideHead");
    player->_Model = model;
    Run(0.6f);  // the statistics listen from 0.5 s on
  }
  // An empty slot gives an empty name, so a missing material fails the comparison instead of
  // crashing on a null handle.
  [[nodiscard]] std::string Slot(int i) const {
    auto m = renderer->MaterialAt(i);
    return m ? m->name : "";
  }
};

TEST_F(SkinTest, WithoutASaveEverythingIsSkinZero) {
  Dressed();
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(Slot(slot), "Skins/Players/0");
  const auto* zero = duskwell::SkinData::Find("Skins/Players/0");
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->moneyToUnlock, 0);
  EXPECT_TRUE(zero->stateUnlock);
  EXPECT_FLOAT_EQ(upgrades->_Speed, zero->speed);
  EXPECT_EQ(StaticS::_Lifes, zero->lifes);
}

// Lives start at 0, so finding seven's count afterwards shows that the event refilled them.
// Setting the three names changes nothing by itself here: the event makes the skin component apply
// them.
TEST_F(SkinTest, FullSkinChangesLooksStatisticsAndRefillsLives) {
  Dressed();
  StaticS::_Lifes = 0;
  MySkin::_PrefabPlayer = MySkin::_PrefabPlayerBody = MySkin::_PrefabPlayerLegs = "Skins/Players/7";
  EventManager::TriggerEvent("changeMySkin");
  const auto* seven = duskwell::SkinData::Find("Skins/Players/7");
  ASSERT_NE(seven, nullptr);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(Slot(slot), "Skins/Players/7");
  EXPECT_FLOAT_EQ(upgrades->_Speed, seven->speed);
  EXPECT_FLOAT_EQ(upgrades->_Jump, seven->jumpHeight);
  EXPECT_FLOAT_EQ(upgrades->_Power, seven->power);
  EXPECT_EQ(StaticS::_Lifes, seven->lifes);
  EXPECT_GT(seven->lifes, 1);

  // A body skin alone changes one slot and keeps the full skin's statistics.
  MySkin::_PrefabPlayerBody = "Skins/Players/3";
  EventManager::TriggerEvent("changeMySkin");
  EXPECT_EQ(Slot(0), "Skins/Players/7");
  EXPECT_EQ(Slot(1), "Skins/Players/3");
  EXPECT_EQ(Slot(2), "Skins/Players/7");
  // Speed still being seven's shows that statistics follow _PrefabPlayer and not the body name,
  // which is 3 by now.
  EXPECT_FLOAT_EQ(upgrades->_Speed, seven->speed);

  // Hiding the head touches the head slot only; showing it brings the full skin back.
  EventManager::TriggerEvent("skinHideHead");
  ASSERT_NE(renderer->MaterialAt(2), nullptr);
  EXPECT_TRUE(renderer->MaterialAt(2)->invisible);
  EXPECT_EQ(Slot(1), "Skins/Players/3");
  EventManager::TriggerEvent("skinShowHead");
  EXPECT_EQ(Slot(2), "Skins/Players/7");
}

// An old or edited save can name a skin that does not exist.
TEST_F(SkinTest, UnknownSkinFromTheSaveFallsBackToSkinZeroWithItsLives) {
  // The names must be saved before Dressed, which brings up the component that takes them over. A
  // valid body name sits between two bad ones to show that each name falls back on its own.
  ASSERT_TRUE(duskwell::SPlayerPrefs::SetString("_PrefabPlayer", "Skins/Players/99"));
  ASSERT_TRUE(duskwell::SPlayerPrefs::SetString("_PrefabPlayerBody", "Skins/Players/3"));
  ASSERT_TRUE(duskwell::SPlayerPrefs::SetString("_PrefabPlayerLegs", "Skins/Players/nope"));
  StaticS::_Lifes = 0;
  std::vector<std::string> log;
  // The sink writes into a local vector, so the previous one is put back straight after Dressed. A
  // failing ASSERT further down returns early and would otherwise leave the sink pointing at a
  // dead vector.
  dw::LogSink previous = dw::SetLogSink([&](dw::LogLevel, std::string_view text) { log.emplace_back(text); });
  Dressed();
  dw::SetLogSink(previous);
  const auto* zero = duskwell::SkinData::Find("Skins/Players/0");
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/0");
  EXPECT_EQ(MySkin::_PrefabPlayerBody, "Skins/Players/3") << "a known skin is kept";
  EXPECT_EQ(MySkin::_PrefabPlayerLegs, "Skins/Players/0");
  EXPECT_EQ(StaticS::_Lifes, zero->lifes);
  EXPECT_EQ(Slot(0), "Skins/Players/0");
  EXPECT_EQ(Slot(1), "Skins/Players/3");
  EXPECT_EQ(Slot(2), "Skins/Players/0");
  bool logged = false;
  for (const std::string& l : log) logged = logged || l.find("Skins/Players/99") != std::string::npos;
  EXPECT_TRUE(logged);
}

// Sets drop duplicates, so twelve entries at the end mean that no two skins share a name or a
// colour. The price check compares two truths and so works both ways: skin 0 must cost nothing,
// and skins 1 to 11 must not.
TEST_F(SkinTest, TwelveSkinsWithDistinctNamesAndLooks) {
  std::set<std::string> names, colours;
  for (int i = 0; i < 12; ++i) {
    const std::string path = "Skins/Players/" + std::to_string(i);
    SCOPED_TRACE(path);
    const auto* data = duskwell::SkinData::Find(path);
    auto material = dw::Resources::Load<dw::Material>(path);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_FALSE(data->description.empty());
    EXPECT_GT(data->speed, 0);
    EXPECT_GE(data->lifes, 1);
    EXPECT_EQ(data->moneyToUnlock == 0, i == 0) << "only skin 0 is free";
    names.insert(data->nameSkin);
    const dw::Color c = material->Albedo();
    colours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
  }
  EXPECT_EQ(names.size(), 12u);
  EXPECT_EQ(colours.size(), 12u);
}

// After a boost of 2 for 10 s and one of 1 for 0.5 s the speed is base + 1, not base + 3, so
// boosts don't add up. After 0.6 s it is base again; had the first boost survived underneath, it
// would still be base + 2.
TEST_F(SkinTest, BoostRunsDownAndASecondOneReplacesTheFirst) {
  Dressed();
  const float base = upgrades->_Speed;
  upgrades->_SetSpeedBoost(2, 10);
  upgrades->_SetSpeedBoost(1, 0.5f);
  EXPECT_FLOAT_EQ(upgrades->_GetStartSpeed(), base + 1);
  Run(0.6f);
  EXPECT_FLOAT_EQ(upgrades->_GetStartSpeed(), base);
  EXPECT_FLOAT_EQ(upgrades->_GetSpeedBoost(), 0);
  // Many draws, because one value within the range would say little if blows vary. With a _Power
  // of 10, each must lie between 5 and 20.
  for (int i = 0; i < 200; ++i) {
    const float blow = upgrades->_GetPower();
    ASSERT_GE(blow, 0.5f * upgrades->_Power);
    ASSERT_LE(blow, 2.0f * upgrades->_Power);
  }
}

class CameraTest : public dwtest::PlayerScene {
 protected:
  MainCameraCollider* rig = nullptr;
  dw::SphereCollider* sphere = nullptr;
  int hides = 0, shows = 0;
  // The sphere is a trigger, so it reports touches without pushing anything. The counters are
  // registered after the first frame, so hide and show events sent during that frame are not
  // counted.
  void Rig(const std::string& device) {
    Floor();
    Player({0, 0.1f, 0}, device);
    sphere = camera->AddComponent<dw::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.3f;
    rig = camera->AddComponent<MainCameraCollider>();
    rig->_Camera = camera;
    rig->_SphereCollider = sphere;
    Frame();  // starts the bus
    EventManager::StartListening("skinHideHead", nullptr, "count", [this](const auto&) { ++hides; });
    EventManager::StartListening("skinShowHead", nullptr, "count", [this](const auto&) { ++shows; });
  }
  // Local, because the two positions it is compared with are offsets from the camera's parent; a
  // world position would shift with the player.
  [[nodiscard]] Vec3 CameraAt() const { return camera->GetTransform().LocalPosition(); }
};

TEST_F(CameraTest, MobileGoesToThirdPersonAndAWallPullsItIntoTheHead) {
  Rig("mobile");
  Run(1.0f);
  EXPECT_EQ(MainCameraCollider::_State, 0);
  EXPECT_NEAR(glm::distance(CameraAt(), MainCameraCollider::_3dPositionCamera), 0, 1e-4f);
  EXPECT_GE(shows, 1);

  // A wall right behind the player: the sphere touches it the next time it comes on.
  Block("WallBehind", {-3, 0, -1.2f}, {3, 3, -0.9f});
  // Stays -1 until the first frame in which the state is 1 and the camera has also arrived, since
  // the state alone doesn't prove the move is finished. The wall's near face is 0.9 m behind the
  // player, and the search gives up after 1.5 s.
  float inHeadAt = -1;
  for (float t = 0; t < 1.5f && inHeadAt < 0; t += kDt) {
    Frame();
    if (MainCameraCollider::_State == 1 && glm::distance(CameraAt(), MainCameraCollider::_FirstPositionCamera) < 1e-4f)
      inHeadAt = t;
  }
  ASSERT_GE(inHeadAt, 0) << "the camera came into the head";
  EXPECT_GE(hides, 1);

  // Once the wall is gone, third person comes back after the contact ticks run out.
  scene.Find("WallBehind")->SetActive(false);
  Run(3.0f);
  EXPECT_EQ(MainCameraCollider::_State, 0);
}

// The 1.5 s run is longer than the 1 s in which the mobile rig reaches third person, so a desktop
// camera that was merely slow to leave would be caught.
TEST_F(CameraTest, PlayerColliderAndDesktopNeverLeaveTheHead) {
  Rig("desktop");
  Run(1.5f);
  EXPECT_EQ(MainCameraCollider::_State, 1);
  EXPECT_NEAR(glm::distance(CameraAt(), MainCameraCollider::_FirstPositionCamera), 0, 1e-4f);
  EXPECT_FALSE(rig->_Camera3Dvalue);
}

// Going into the head must take effect within a single frame and send exactly one hide event. The
// way back gets a full second. The ASSERT on state 0 makes sure there is a switch to observe.
TEST_F(CameraTest, FirstPersonSettingSnapsIntoTheHeadAndBack) {
  Rig("mobile");
  Run(1.0f);
  ASSERT_EQ(MainCameraCollider::_State, 0);
  const int hidesBefore = hides;
  StaticS::_Setup_FPS_view = 1;
  Frame();
  EXPECT_EQ(MainCameraCollider::_State, 1);
  EXPECT_NEAR(glm::distance(CameraAt(), MainCameraCollider::_FirstPositionCamera), 0, 1e-4f);
  EXPECT_EQ(hides, hidesBefore + 1);
  StaticS::_Setup_FPS_view = 0;
  Run(1.0f);
  EXPECT_EQ(MainCameraCollider::_State, 0);
}

}  // namespace
