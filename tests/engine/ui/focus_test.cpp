// Focus moved by direction (a gamepad's d-pad, the arrow keys) over a window's buttons.
#include "engine/ui/button.h"
#include "ui_fixture.h"

#include <map>
#include <string>
#include <tuple>

namespace {

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dwtest::SetUpUi();
    dw::SceneObject* canvas = dwtest::MakeCanvas(scene, 0);
    // A settings window's shape: two small buttons on top, one wide in the middle, two below.
    for (auto [name, min, size] : {std::tuple{"Minus", dw::Vec2{200, 400}, dw::Vec2{80, 60}},
                                   std::tuple{"Plus", dw::Vec2{520, 400}, dw::Vec2{80, 60}},
                                   std::tuple{"Controls", dw::Vec2{300, 250}, dw::Vec2{200, 60}},
                                   std::tuple{"Menu", dw::Vec2{150, 100}, dw::Vec2{200, 60}},
                                   std::tuple{"Close", dw::Vec2{450, 100}, dw::Vec2{200, 60}}}) {
      auto* b = dwtest::MakeBox(scene, canvas, min, size, name)->AddComponent<dw::Button>();
      b->AddListener([this, n = std::string(name)] { clicked += n; });
      buttons[name] = b;
    }
    Ui().Layout(800, 600);
  }
  dw::UiSystem& Ui() { return scene.System<dw::UiSystem>(); }
  std::string Focused() {
    for (const auto& [name, b] : buttons)
      if (Ui().Focused() == b) return name;
    return "";
  }
  dw::Scene scene{"focus"};
  std::map<std::string, dw::Button*> buttons;
  std::string clicked;
};

TEST_F(FocusTest, DirectionsReachEveryButtonAndAPressClicksIt) {
  const dw::Vec2 up{0, -1}, down{0, 1}, left{-1, 0}, right{1, 0};
  EXPECT_FALSE(Ui().PressFocus()) << "nothing in focus yet";
  struct Step {
    dw::Vec2 way;
    const char* lands;
  };
  const Step steps[] = {
      {down, "Minus"},  // the first focus is the top-left button
      {up, "Minus"},    // nothing above: it stays
      {down, "Menu"},   // the one in line below comes first
      {up, "Controls"}, // the nearest in line above
      {down, "Menu"},
      {right, "Close"},
      {up, "Controls"},
      {up, "Minus"},    // none in line: the nearest that way
      {right, "Plus"},
      {left, "Minus"},
  };
  for (const Step& s : steps) {
    Ui().MoveFocus(s.way);
    EXPECT_EQ(Focused(), s.lands) << "after moving " << s.way.x << "," << s.way.y;
  }
  EXPECT_TRUE(Ui().PressFocus());
  EXPECT_EQ(clicked, "Minus");
}

TEST_F(FocusTest, CoveredSwitchedOffAndHiddenButtonsAreSkipped) {
  // A window above covers Close; Plus is switched off and Controls hidden.
  dw::SceneObject* over = dwtest::MakeCanvas(scene, 10, "Over");
  dwtest::MakeBox(scene, over, {440, 90}, {220, 80}, "Cover")->GetComponent<dw::Image>()->raycastTarget = true;
  buttons["Plus"]->interactable = false;
  buttons["Controls"]->Object().SetActive(false);
  Ui().Layout(800, 600);
  Ui().MoveFocus({0, 1});
  EXPECT_EQ(Focused(), "Minus");
  Ui().MoveFocus({1, 0});
  EXPECT_EQ(Focused(), "Minus") << "Plus is switched off";
  Ui().MoveFocus({0, 1});
  EXPECT_EQ(Focused(), "Menu") << "Controls is hidden";
  Ui().MoveFocus({1, 0});
  EXPECT_EQ(Focused(), "Menu") << "Close is under the window above";
  // The button in focus goes away: nothing is in focus, and a press clicks nothing.
  buttons["Menu"]->Object().SetActive(false);
  Ui().Layout(800, 600);
  EXPECT_EQ(Ui().Focused(), nullptr);
  EXPECT_FALSE(Ui().PressFocus());
  EXPECT_EQ(clicked, "");
}

}  // namespace
