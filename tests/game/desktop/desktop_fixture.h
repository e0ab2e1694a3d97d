#pragma once
// The real scenes in the frame loop with the headless platform (UI pointer and world taps
// included), driven only by scripted input events: keys, mouse, clicks and gamepad.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/ui_targets.h"
#include "engine/ads/ad_network.h"
#include "engine/audio/audio_device.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/object/scene.h"
#include "engine/object/scene_manager.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "game/core/StaticS.h"
#include "game/flow/hotel/HotelZones.h"
#include "game/flow/hotel/SelectMurder.h"
#include "game/items/BackPack.h"
#include "game/player/CanvasControll.h"
#include "game/player/FPSController.h"
#include "game/ui/windows/CanvasSetup.h"
#include "game/hotel/headless_game_test.h"

namespace dwtest {

using duskwell::BackPack;
using duskwell::CanvasSetup;
using duskwell::FPSController;
using duskwell::StaticS;
using duskwell::autoplay::FindButton;
using duskwell::autoplay::ScreenCentre;

constexpr float kDt = 1.0f / 60.0f;

class DesktopPlay : public duskwell::test::HeadlessGameTest {
 protected:
  DesktopPlay() : HeadlessGameTest("desktop") {}
  void SetUp() override {
    HeadlessGameTest::SetUp();
    StaticS::_Language = "English";
  }

  void Start(const std::string& scene) {
    loop_ = std::make_unique<dw::FrameLoop>(dw::LoopOptions{});
    loop_->SetHooks(hooks_.get());
    loop_->SetBeforeFrame([this](dw::FrameLoop&) { script_.ApplyFrame(dw::Time::time); });
    ASSERT_TRUE(loop_->LoadScene(scene));
    scene_ = scene;
    loop_->SetBeforeFrame([this](dw::FrameLoop& loop) {
      script_.ApplyFrame(dw::Time::time);
      if (eachFrame_) eachFrame_();
      if (loop.ActiveScene()) scene_ = loop.ActiveScene()->Name();
    });
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-5f; t += kDt) loop_->RunFrame(kDt);
  }
  // Runs until `name` is the active scene and has run `settle` seconds.
  void RunUntilScene(const std::string& name, float maxSeconds = 12, float settle = 1.5f) {
    for (float t = 0; t < maxSeconds && Scene().Name() != name; t += kDt) loop_->RunFrame(kDt);
    ASSERT_EQ(Scene().Name(), name);
    Run(settle);
  }
  dw::Scene& Scene() { return *loop_->ActiveScene(); }

  // A key pressed and released as a hand does: down, then up a few frames later.
  void Key(const char* key) {
    script_.HoldKey(dw::Time::time + kDt, key, 3 * kDt);
    Run(8 * kDt);
  }
  void ClickAt(dw::Vec2 at) {
    script_.Click(dw::Time::time + kDt, at);
    Run(6 * kDt);
  }
  void ClickOn(const dw::SceneObject* object) {
    ASSERT_NE(object, nullptr);
    const std::optional<dw::Vec2> at = ScreenCentre(*object);
    ASSERT_TRUE(at.has_value()) << object->Name() << " was never laid out";
    ClickAt(*at);
  }
  void ClickButton(const char* operation) { ClickOn(FindButton(Scene(), operation)); }
  void ClickPortrait(int number) {
    for (auto* item : Scene().FindObjectsOfType<duskwell::SelectMurderItem>())
      if (item->_NumberTask == number) return ClickOn(&item->Object());
    FAIL() << "no portrait " << number;
  }
  // A click into the middle of the game view, where no control is.
  void ClickView() { ClickAt({640, 300}); }

  static bool Captured() { return dw::Input::CursorLocked() && !dw::Input::CursorVisible(); }
  static bool Free() { return !dw::Input::CursorLocked() && dw::Input::CursorVisible(); }
  static FPSController& Player() {
    FPSController* p = StaticS::_FPSController.Get();
    EXPECT_NE(p, nullptr);
    return *p;
  }

  dw::ScriptedInput script_;
  std::string scene_;
  std::function<void()> eachFrame_;  // runs inside each frame after the script (device events)
};

}  // namespace dwtest
