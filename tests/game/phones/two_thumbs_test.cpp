// Touch play on a phone: the real test level in the frame loop with the headless platform,
// driven only by scripted fingers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/audio/audio_device.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/object/scene.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"
#include "game/hotel/headless_game_test.h"

namespace {

using duskwell::FPSController;
using duskwell::StaticS;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kW = 1280, kH = 720;  // the headless platform's screen

class TwoThumbs : public duskwell::test::HeadlessGameTest {
 protected:
  TwoThumbs() : HeadlessGameTest("thumbs") {}
  void SetUp() override {
    HeadlessGameTest::SetUp();
    StaticS::_Device = "mobile";
    loop_ = std::make_unique<dw::FrameLoop>(dw::LoopOptions{});
    loop_->SetHooks(hooks_.get());
    loop_->SetBeforeFrame([this](dw::FrameLoop&) {
      if (fingers_) fingers_();
    });
    ASSERT_TRUE(loop_->LoadScene("TestPlayer"));
    Run(0.5f);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-5f; t += kDt) loop_->RunFrame(kDt);
  }
  dw::Scene& Scene() { return *loop_->ActiveScene(); }
  static FPSController& Player() { return *StaticS::_FPSController.Get(); }

  std::function<void()> fingers_;  // fed before each frame
};

// The left thumb pushes the move stick forward while the right thumb drags across the look
// half at the same time: the player both walks ahead and turns.
TEST_F(TwoThumbs, WalksForwardWhileTurning) {
  ASSERT_NE(StaticS::_FPSController.Get(), nullptr);
  const dw::Vec3 start = Player().GetTransform().Position();
  const dw::Vec3 facing = Player().GetTransform().Forward();
  const float yaw = Player().bodyRotationX;
  int frame = 0;
  const dw::Vec2 moveAt{kW * 0.14f, kH * 0.75f}, lookAt{kW * 0.7f, kH * 0.45f};
  // Distance walked along the way the body faced at each step: turning must not stop the walk.
  float ahead = 0;
  dw::Vec3 last = start, lastForward = facing;
  fingers_ = [&] {
    const dw::Vec3 now = Player().GetTransform().Position();
    ahead += glm::dot(now - last, lastForward);
    last = now;
    lastForward = Player().GetTransform().Forward();
    ++frame;
    if (frame == 1) {
      dw::ScriptedInput::TouchDown(0, moveAt);
      dw::ScriptedInput::TouchDown(1, lookAt);
    } else if (frame < 60) {
      dw::ScriptedInput::TouchMove(0, moveAt + dw::Vec2(0, -std::min(frame, 10) * 8.0f));  // 80 px up, held
      dw::ScriptedInput::TouchMove(1, lookAt + dw::Vec2(frame * 4.0f, 0));                 // steady drag right
    } else if (frame == 60) {
      dw::ScriptedInput::TouchUp(0);
      dw::ScriptedInput::TouchUp(1);
    }
  };
  Run(1.2f);
  fingers_ = nullptr;
  EXPECT_GT(ahead, 1.0f) << "walked ahead";
  float turned = Player().bodyRotationX - yaw;
  while (turned > 180) turned -= 360;
  while (turned < -180) turned += 360;
  EXPECT_GT(turned, 10.0f) << "turned right at the same time";
  std::printf("walked %.2f m ahead while turning %.1f degrees\n", ahead, turned);
  EXPECT_EQ(dw::Input::TouchCount(), 0);
}

// A tap on an item in the world picks it up.
TEST_F(TwoThumbs, TapOnAnItemPicksItUp) {
  dw::SceneObject* bear = Scene().Find("ToyBear");
  ASSERT_NE(bear, nullptr);
  const dw::Handle<dw::SceneObject> taken(bear);
  // Stand two metres from the bear, facing it (walking and looking are the other test's subject).
  dw::Vec3 away = Player().GetTransform().Position() - bear->GetTransform().Position();
  away.y = 0;
  Player().GetTransform().SetPosition(Player().GetTransform().Position() - away + glm::normalize(away) * 2.0f);
  Run(0.1f);
  const dw::Vec3 eye = Player()._cameraR->GetTransform().Position();
  const dw::Vec3 to = bear->GetTransform().Position() + dw::Vec3(0, 0.08f, 0) - eye;
  Player().bodyRotationX = glm::degrees(std::atan2(to.x, to.z));
  Player().camRotationY = glm::degrees(std::atan2(to.y, glm::length(dw::Vec2(to.x, to.z))));
  Run(0.2f);
  dw::Camera* camera = dw::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const dw::Vec3 screen = camera->WorldToScreenPoint(bear->GetTransform().Position() + dw::Vec3(0, 0.08f, 0), kW, kH);
  ASSERT_GT(screen.z, 0);
  int frame = 0;
  fingers_ = [&] {
    ++frame;
    if (frame == 1) dw::ScriptedInput::TouchDown(0, {screen.x, screen.y});
    if (frame == 3) dw::ScriptedInput::TouchUp(0);
  };
  Run(0.3f);
  EXPECT_FALSE(taken) << "the tap took the bear at " << screen.x << ", " << screen.y;
}

}  // namespace
