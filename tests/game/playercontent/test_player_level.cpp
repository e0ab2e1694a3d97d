// The test level and the player and controls templates, loaded from content through the game's
// own registration and run in the real frame loop with scripted input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game/game_app.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/object/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "game/core/StaticS.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/player/CanvasControll.h"
#include "game/player/FPSController.h"
#include "game/player/MainCameraCollider.h"
#include "game/player/MySkin.h"
#include "game/player/PlayerCompanions.h"
#include "game/player/PlayerParts.h"

namespace {

using dw::Vec3;
using duskwell::CanvasControll;
using duskwell::FPSController;
using duskwell::MainCameraCollider;
using duskwell::StaticS;

constexpr float kDt = 1.0f / 60.0f;
const Vec3 kMarker{0, 0.05f, -4.5f};  // the SpawnPlayer marker in TestPlayer

// Runs the TestPlayer scene from the content folder in a real FrameLoop. Load must come before
// Feet, ViewCamera, Renderer, WalkForward and JumpPeak, since they read the player pointer it
// sets.
class PlayerLevel : public ::testing::Test {
 protected:
  std::unique_ptr<dw::FrameLoop> loop;
  dw::ScriptedInput script;
  std::vector<std::string> errors;
  dw::LogSink previousSink;
  std::filesystem::path saveDir;
  FPSController* player = nullptr;

  void SetUp() override {
    duskwell::RegisterEverything();
    StaticS::ResetStatics();
    duskwell::MySkin::ResetStatics();
    FPSController::Moved = false;
    CanvasControll::_showCursorAlways = false;
    dw::Time::Reset();
    dw::Input::Reset();
    dw::Resources::SetContentRoot(DW_CONTENT_DIR);
    // The process id keeps test processes that run at the same time apart. A folder left by an
    // earlier process with the same id is deleted first.
    saveDir = std::filesystem::temp_directory_path() / ("dw-playercontent-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveDir);
    duskwell::SPlayerPrefs::SetSaveDir(saveDir.string());
    // The sink captures this fixture, so TearDown has to put the old one back before the fixture
    // is destroyed. Error-level lines are kept for the tests to check.
    previousSink = dw::SetLogSink([this](dw::LogLevel level, std::string_view text) {
      if (level == dw::LogLevel::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    // The loop goes first, so its scene is torn down while the sink, the statics and the save
    // folder are still in place.
    loop.reset();
    dw::SetLogSink(previousSink);
    StaticS::ResetStatics();
    std::filesystem::remove_all(saveDir);
  }

  void Load(const std::string& device) {
    // Set before the scene loads, so its components find the device from their start.
    StaticS::_Device = device;
    loop = std::make_unique<dw::FrameLoop>(dw::LoopOptions{});
    loop->SetBeforeFrame([this](dw::FrameLoop&) { script.ApplyFrame(dw::Time::time); });
    ASSERT_TRUE(loop->LoadScene("TestPlayer"));
    // Six frames let the loaded scene start before the controller is read from StaticS.
    Run(0.1f);
    player = StaticS::_FPSController.Get();
    ASSERT_NE(player, nullptr) << "the player template placed a live controller";
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-5f; t += kDt) loop->RunFrame(kDt);
  }
  [[nodiscard]] Vec3 Feet() const { return player->GetTransform().Position(); }
  [[nodiscard]] dw::SceneObject& ViewCamera() const { return *player->_cameraR.Get(); }
  [[nodiscard]] dw::SkinnedMeshRenderer* Renderer() const {
    return player->_Model ? player->_Model->GetComponent<dw::SkinnedMeshRenderer>() : nullptr;
  }
  // Puts the body at `start` (facing +Z) and holds W for `seconds`.
  void WalkForward(const Vec3& start, float seconds) {
    player->_SetPosition(start);
    // Time to settle, so the walk starts from a standing body; the half second added after the
    // hold lets it stop.
    Run(0.2f);
    script.HoldKey(dw::Time::time + kDt, "w", seconds);
    Run(seconds + 0.5f);
  }
  // Highest feet height of one Space press from `start`.
  float JumpPeak(const Vec3& start) {
    player->_SetPosition(start);
    Run(0.3f);
    // The key is down for two frames, and the 1.5 s below covers the rise and the fall. The result
    // is a world height, which can be compared with _Jump because the floor is at y = 0.
    script.HoldKey(dw::Time::time + kDt, "space", 2 * kDt);
    float top = Feet().y;
    for (float t = 0; t < 1.5f; t += kDt) {
      loop->RunFrame(kDt);
      top = std::max(top, Feet().y);
    }
    return top;
  }
};

TEST_F(PlayerLevel, TemplatesLoadCleanAndWireThePlayer) {
  Load("mobile");
  // The message is streamed on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();

  ASSERT_TRUE(player->_cameraR && player->_cameraFX && player->_Model && player->_pointWeapon);
  ASSERT_TRUE(player->_PlayerUpgrades && player->_valueTool && player->_valueWeapon && player->_AudioListener);
  EXPECT_EQ(dw::Camera::Main(), ViewCamera().GetComponent<dw::Camera>());
  EXPECT_NE(player->_cameraFX->GetComponent<dw::Camera>(), nullptr);
  EXPECT_EQ(player->Object().Tag(), "Player");
  ASSERT_NE(MainCameraCollider::instance.Get(), nullptr);
  EXPECT_EQ(MainCameraCollider::instance->_Camera.Get(), &ViewCamera());

  // Legs and body dressed in skin 0 (the head slot follows the camera, see below), and the
  // skin's statistics on the player.
  dw::SkinnedMeshRenderer* renderer = Renderer();
  ASSERT_NE(renderer, nullptr);
  for (int slot = 0; slot < 2; ++slot) {
    ASSERT_NE(renderer->MaterialAt(slot), nullptr);
    EXPECT_EQ(renderer->MaterialAt(slot)->name, "Skins/Players/0");
  }
  // The skin's data is looked up under the same name as the material, so the speed check follows a
  // change of the skin's values.
  const duskwell::SkinData* zero = duskwell::SkinData::Find("Skins/Players/0");
  ASSERT_NE(zero, nullptr);
  EXPECT_FLOAT_EQ(player->_PlayerUpgrades->_Speed, zero->speed);

  // Both joysticks and the jump button are found by the controller.
  EXPECT_NE(player->MoveJoystick.Get(), nullptr);
  EXPECT_NE(dynamic_cast<duskwell::LookJoystick*>(player->MoveJoystick2.Get()), nullptr);
  ASSERT_NE(duskwell::ButtobJump::instance.Get(), nullptr);
  ASSERT_NE(CanvasControll::instance.Get(), nullptr);
  EXPECT_EQ(CanvasControll::instance->_buttonJump.Get(), &duskwell::ButtobJump::instance->Object());
  EXPECT_FALSE(CanvasControll::instance->_helpButtonClick->ActiveSelf()) << "the hint starts hidden";
}

// Each device: where the camera settles, whether the head is drawn and the touch images show.
TEST_F(PlayerLevel, CameraAndControlsFollowTheDevice) {
  struct Case {
    const char* device;
    Vec3 camera;
    int state;
    bool headHidden;
    bool touchImages;
  };
  const Case cases[] = {
      {"desktop", MainCameraCollider::_FirstPositionCamera, 1, true, false},
      {"mobile", MainCameraCollider::_3dPositionCamera, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    Load(c.device);
    Run(1.5f);
    EXPECT_LT(glm::distance(ViewCamera().GetTransform().LocalPosition(), c.camera), 1e-3f);
    EXPECT_EQ(MainCameraCollider::_State, c.state);
    ASSERT_NE(Renderer()->MaterialAt(2), nullptr);
    EXPECT_EQ(Renderer()->MaterialAt(2)->invisible, c.headHidden);
    const auto& images = CanvasControll::instance->_imagesMobile;
    ASSERT_FALSE(images.empty());
    for (const auto& image : images) {
      ASSERT_NE(image.Get(), nullptr);
      EXPECT_EQ(image->Enabled(), c.touchImages) << image->Object().Name();
    }
    // The space behind the spawn is clear: the third-person probe touched nothing.
    EXPECT_LE(MainCameraCollider::instance->_CountCollde, 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Load builds the new loop before assigning it, so without this the old loop would still exist
    // while the next one is constructed. The player pointer is stale from here until Load sets it
    // again.
    loop.reset();
  }
}

TEST_F(PlayerLevel, DesktopSpawnsAtTheMarkerAndWalksForwardWithW) {
  Load("desktop");
  Run(0.5f);
  EXPECT_NEAR(Feet().x, kMarker.x, 0.02f);
  EXPECT_NEAR(Feet().z, kMarker.z, 0.02f);
  EXPECT_NEAR(Feet().y, 0.0f, 0.1f) << "standing on the floor";

  const Vec3 before = Feet();
  script.HoldKey(dw::Time::time + kDt, "w", 1.0f);
  // Two extra frames: the hold begins one frame late, and one more lets the animation return to
  // idle.
  Run(1.0f + 2 * kDt);
  const float speed = player->_PlayerUpgrades->_Speed;
  EXPECT_NEAR(Feet().z - before.z, speed, 0.3f);
  EXPECT_NEAR(Feet().x, before.x, 0.02f);
  EXPECT_NEAR(Feet().y, 0.0f, 0.1f);
  EXPECT_EQ(player->AnimT2, "idle") << "back to idle after the key was released";
}

// The level's features are within the player's reach: steps below the step height, a ladder
// volume that lets the body climb onto its ledge.
TEST_F(PlayerLevel, StairsAndLadderLeadUp) {
  struct Route {
    const char* name;
    Vec3 start;
    float seconds;
    float floorAtEnd;  // the height the walk ends on
  };
  // WalkForward places the body itself, so a route does not depend on where the last one ended.
  // Both hold W; on the ladder route part of the 1.2 s goes into the climb to 2.4 and the rest
  // into moving onto the ledge.
  const Route routes[] = {
      {"stairs to the platform", {4.2f, 0.05f, -3.0f}, 1.5f, 1.2f},
      {"ladder to the ledge", {-5.0f, 0.05f, 0.5f}, 1.2f, 2.4f},
  };
  Load("desktop");
  for (const Route& r : routes) {
    SCOPED_TRACE(r.name);
    WalkForward(r.start, r.seconds);
    Run(0.5f);
    EXPECT_NEAR(Feet().y, r.floorAtEnd, 0.12f);
    // Height alone could also pass for a body still hanging on the ladder, so this requires that
    // it has left the ladder.
    EXPECT_FALSE(player->isClimbing);
  }
}

TEST_F(PlayerLevel, LowCeilingCutsAJumpShort) {
  Load("desktop");
  EXPECT_NEAR(JumpPeak({0, 0.05f, -2.0f}), player->_PlayerUpgrades->_Jump, 0.15f) << "open room";
  // The start at z = 5.5 is under the low ceiling and the one at z = -2 is not; the key press is
  // the same, so the headroom makes the difference.
  EXPECT_LT(JumpPeak({0, 0.05f, 5.5f}), 0.45f) << "the head met the low ceiling";
  Run(0.5f);
  EXPECT_NEAR(Feet().y, 0.0f, 0.1f) << "and came back down";
}

}  // namespace
