/*
 * Clicks at chosen screen points in a loaded scene and checks that a click reaches the collider
 * under it only when the UI has not taken it. SetUp loads the scene afresh, and TapAt shows each
 * press to the UI first and to the world second. The probe on the scene's target object counts the
 * arrivals, and its count runs on through a whole test.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_file.h"
#include "engine/runtime/loop_probe.h"
#include "engine/runtime/platform_hooks.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_system.h"

namespace {

// A 1280x720 screen: the canvas's image covers the left half; the target box is in the middle.
class WorldTapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dw::Time::Reset();
    dw::Input::Reset();
    dw::RegisterResourceLoaders();
    dw::RegisterPhysicsComponents();
    dw::RegisterRenderComponents();
    dw::RegisterUiComponents();
    dwtest::LoopProbe::Register();
    dw::Resources::SetContentRoot(DW_TEST_DATA_DIR "/content");
    scene = dw::LoadSceneFile("TapWorld");
    ASSERT_NE(scene, nullptr);
    dw::Scene::SetActive(scene.get());
    scene->RunStarts();
    scene->RunFixedUpdates();
    probe = scene->Find("Target")->GetComponent<dwtest::LoopProbe>();
  }
  // Runs before the fixture's members are destroyed, so the active scene pointer is cleared while
  // the scene still exists.
  void TearDown() override { dw::Scene::SetActive(nullptr); }

  void TapAt(dw::Vec2 p) {
    dw::Input::BeginFrame();
    dw::Input::FeedMouseMove(p, {0, 0});
    dw::Input::FeedMouseButton(0, true);
    scene->System<dw::UiSystem>().ProcessPointer(kW, kH);
    dw::PlatformHooks::DeliverWorldTaps(*scene, kW, kH);
    // The release gets a frame of its own, so the button is up again before the next TapAt of the
    // same test.
    dw::Input::BeginFrame();
    dw::Input::FeedMouseButton(0, false);
    scene->System<dw::UiSystem>().ProcessPointer(kW, kH);
  }

  static constexpr int kW = 1280, kH = 720;
  std::unique_ptr<dw::Scene> scene;
  dwtest::LoopProbe* probe = nullptr;
};

TEST_F(WorldTapTest, TapNoUiTakesReachesTheColliderUnderIt) {
  TapAt({640 + 20, 360});  // just right of centre: the box, no UI
  EXPECT_EQ(probe->taps, 1);
  TapAt({1200, 50});  // empty sky
  EXPECT_EQ(probe->taps, 1);
}

TEST_F(WorldTapTest, UiOverThePointerBlocksTheWorldTap) {
  TapAt({640 - 20, 360});  // the box is behind the half-screen image
  EXPECT_EQ(probe->taps, 0);
  EXPECT_TRUE(scene->System<dw::UiSystem>().IsPointerOverUi({100, 100}));
}

}  // namespace
