// The pointer read from dw::Input: mouse clicks, fingers, and the mouse acting as finger 0.
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace {

class InputPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dwtest::SetUpUi();
    dw::Input::Reset();
    dw::SceneObject* canvas = dwtest::MakeCanvas(scene, 0);
    button = dwtest::MakeBox(scene, canvas, {0, 0}, {100, 100}, "Button")->AddComponent<dw::Button>();
    button->AddListener([this] { ++clicks; });
  }
  void TearDown() override { dw::Input::Reset(); }
  void Frame() {
    scene.System<dw::UiSystem>().ProcessPointer(800, 600);
    taken.push_back(scene.System<dw::UiSystem>().PointerTakenThisFrame());
    dw::Input::BeginFrame();
  }
  dw::Scene scene{"input"};
  dw::Button* button = nullptr;
  int clicks = 0;
  std::vector<bool> taken;
};

TEST_F(InputPointerTest, MouseClickOnAButton) {
  dw::Input::FeedMouseMove({50, 550}, {0, 0});
  dw::Input::FeedMouseButton(0, true);
  Frame();
  dw::Input::FeedMouseButton(0, false);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(taken, (std::vector<bool>{true, false}));
  // A click on empty screen is left to the world.
  dw::Input::FeedMouseMove({500, 100}, {450, -450});
  dw::Input::FeedMouseButton(0, true);
  Frame();
  EXPECT_FALSE(taken.back());
}

TEST_F(InputPointerTest, FingersAndMouseAsTouch) {
  dw::Input::FeedTouch(3, dw::TouchPhase::Began, {20, 580});
  Frame();
  dw::Input::FeedTouch(3, dw::TouchPhase::Ended, {20, 580});
  Frame();
  EXPECT_EQ(clicks, 1);

  dw::Input::SetMouseAsTouch(true);
  dw::Input::FeedMouseMove({50, 550}, {0, 0});
  dw::Input::FeedMouseButton(0, true);
  Frame();
  dw::Input::FeedMouseButton(0, false);
  Frame();
  EXPECT_EQ(clicks, 2);  // once, as finger 0, not also as the mouse
}

}  // namespace
