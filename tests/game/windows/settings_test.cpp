/*
 * Checks the settings window: sensitivity rounding and text, its buttons and switches, opening and
 * closing by click or key, and leaving for the main menu. SetupIco opens the window and holds on
 * to it; the window changes StaticS directly and saves when it closes or leaves for the menu.
 * Tests drive it by calling its methods or by feeding keys, then read StaticS, the cursor and the
 * run trace. A closed window leaves the scene at the end of a frame, so a Step must follow _Close
 * before the icon is seen without one.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"
#include "game/ui/windows/CanvasSetup.h"

namespace duskwell::test {
namespace {

// 0.25 becomes 2.5, goes to the even 2 and gives 0.2, while 0.35 becomes 3.5, goes to 4 and gives
// 0.4. There is no lower limit here: 0.05 rounds to 0, and the floor is tested with the buttons.
TEST(SensitivityRounding, OneDecimalWithHalvesToEven) {
  struct Case {
    float in, out;
  };
  // 0.25, 0.35 and 0.45 are exact halves after ×10 in float arithmetic.
  for (const Case& c : {Case{0.05f, 0.0f}, Case{1.1f, 1.1f}, Case{0.25f, 0.2f}, Case{0.35f, 0.4f},
                        Case{0.45f, 0.4f}, Case{1.04f, 1.0f}, Case{1.06f, 1.1f}, Case{12.34f, 12.3f}})
    EXPECT_FLOAT_EQ(RoundSensitivity(c.in), c.out) << c.in;
}

// Whole numbers lose their decimal part, so 1.0 reads "1".
TEST(SensitivityText, SensitivityTextForm) {
  EXPECT_EQ(SensitivityText(1.1f), "1.1");
  EXPECT_EQ(SensitivityText(1.0f), "1");
  EXPECT_EQ(SensitivityText(RoundSensitivity(0.1f + 0.2f)), "0.3");
  EXPECT_EQ(SensitivityText(12.5f), "12.5");
}

class SettingsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    NewScene("Trial");
    icon = scene().CreateObject("SetupIco")->AddComponent<SetupIco>();
  }
  // Needs no frame step: the icon knows its window as soon as the click returns. Gives null if the
  // click leaves no window.
  CanvasSetup* Open() {
    icon->_CLick();
    return icon->Window() ? icon->Window()->GetComponent<CanvasSetup>() : nullptr;
  }
  std::string Shown(CanvasSetup* w) { return w->_SensValue->GetText(); }
  SetupIco* icon = nullptr;
};

TEST_F(SettingsTest, SensitivityButtonsClampAtTheFloorAndHaveNoCeiling) {
  // A value between steps is shown as it is until a button is pressed. Minus would take 0.15 to
  // 0.05, so the floor of 0.1 holds, and a second press stays there.
  StaticS::_Setup_Sensitivity = 0.15f;
  CanvasSetup* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Shown(w), "0.15");
  w->_SensMinus();
  EXPECT_FLOAT_EQ(StaticS::_Setup_Sensitivity, 0.1f);
  w->_SensMinus();
  EXPECT_FLOAT_EQ(StaticS::_Setup_Sensitivity, 0.1f);
  EXPECT_EQ(Shown(w), "0.1");
  StaticS::_Setup_Sensitivity = 1.0f;
  w->_SensPlus();
  EXPECT_EQ(Shown(w), "1.1");
  // The press above made 1.1; 99 more steps of 0.1 add 9.9 and give 11, with no rounding drift in
  // the text.
  for (int i = 0; i < 99; ++i) w->_SensPlus();
  EXPECT_EQ(Shown(w), "11");
  EXPECT_EQ(Count("save"), 0) << "saved on close only";
}

TEST_F(SettingsTest, WindowReflectsViewSettingAndHiddenRow) {
  struct Case {
    int view;
    bool hideRow;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}}) {
    StaticS::_Setup_FPS_view = c.view;
    // Both settings are put in place before Open, because the new window is checked against them
    // with no frame in between.
    CanvasSetup::_hideFirstPersonView = c.hideRow;
    CanvasSetup* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->_Check->ActiveSelf(), c.view != 0);
    EXPECT_EQ(w->_FirstPersonView->ActiveSelf(), !c.hideRow);
    w->_ChangeView();
    EXPECT_EQ(StaticS::_Setup_FPS_view, c.view == 0 ? 1 : 0);
    EXPECT_EQ(w->_Check->ActiveSelf(), c.view == 0);
    w->_Close();
    // Lets the closed window go, so the next round's click opens a new one with the other
    // settings.
    Step();
  }
}

// The button opens no second window; the window's own keys close it instead of opening another.
TEST_F(SettingsTest, OnlyOneWindowFromButtonOrKeys) {
  for (const char* key : {"o", "escape"}) {
    SCOPED_TRACE(key);
    ClearTrace();
    ASSERT_NE(Open(), nullptr);
    icon->_CLick();
    Step();
    // Two clicks, one "open" line: the second click found a window already there.
    EXPECT_EQ(Count("open", "UI/CanvasSetup"), 1);
    dw::Input::BeginFrame();
    dw::Input::FeedKey(key, true);
    Step();
    dw::Input::BeginFrame();
    dw::Input::FeedKey(key, false);
    Step();
    Step();
    // The same keys can open the window, so the count is checked again after the release. A key
    // that closed the window and then opened another would make it 2.
    EXPECT_EQ(Count("open", "UI/CanvasSetup"), 1);
    EXPECT_EQ(icon->Window(), nullptr);
    EXPECT_FALSE(StaticS::_GamePause);
  }
}

// No click here: the icon itself listens for Escape. The press alone must leave it without a
// window, and only the frame with the release opens one.
TEST_F(SettingsTest, EscapeReleaseOpensTheWindowWhenNoneIsOpen) {
  dw::Input::FeedKey("escape", true);
  Step();
  EXPECT_EQ(icon->Window(), nullptr) << "on release, not on press";
  dw::Input::BeginFrame();
  dw::Input::FeedKey("escape", false);
  Step();
  EXPECT_NE(icon->Window(), nullptr);
}

// Closing ends the pause, saves, raises the event and hides the cursor before any frame runs. Only
// the removal of the window waits for the Step, after which Open can make a new one.
TEST_F(SettingsTest, CloseSavesRaisesSkinChangeAndEndsThePause) {
  StaticS::_Device = "desktop";
  CanvasControll::_showCursorAlways = true;
  CanvasSetup* w = Open();
  Step();
  EXPECT_TRUE(StaticS::_GamePause);
  EXPECT_TRUE(dw::Input::CursorVisible());
  w->_Close();
  EXPECT_FALSE(StaticS::_GamePause);
  EXPECT_EQ(Count("save"), 1);
  EXPECT_EQ(Count("event", "changeMySkin"), 1);
  EXPECT_TRUE(dw::Input::CursorLocked());
  EXPECT_FALSE(dw::Input::CursorVisible());
  EXPECT_FALSE(CanvasControll::_showCursorAlways);
  Step();
  EXPECT_EQ(icon->Window(), nullptr);
  EXPECT_FALSE(StaticS::_GamePause) << "nothing holds it any more";
  EXPECT_NE(Open(), nullptr) << "a new window once the old one is gone";
}

// The counterpart of the desktop case: without a mouse to capture, closing must neither lock nor
// hide the cursor.
TEST_F(SettingsTest, ClosingOnMobileLeavesTheCursorAlone) {
  StaticS::_Device = "mobile";
  CanvasSetup* w = Open();
  Step();
  w->_Close();
  EXPECT_FALSE(dw::Input::CursorLocked());
  EXPECT_TRUE(dw::Input::CursorVisible());
}

// The save comes at once, but the scene request waits about two seconds: still empty at 1.9 s,
// "Main" at 2.1 s.
TEST_F(SettingsTest, MainMenuSavesThenChangesScene) {
  CanvasSetup* w = Open();
  w->_MainMenu();
  EXPECT_EQ(Count("save"), 1);
  StepSeconds(1.9f);
  EXPECT_EQ(dw::SceneManager::Requested(), "");
  EXPECT_NE(icon->Window(), nullptr) << "the window stays until the scene goes";
  StepSeconds(0.2f);
  EXPECT_EQ(dw::SceneManager::Requested(), "Main");
}

TEST_F(SettingsTest, FixedLabelsComeFromTheStringTable) {
  CanvasSetup* w = Open();
  ASSERT_NE(w, nullptr);
  // One frame starts the new window's objects, which fill their labels as they start.
  Step();
  std::vector<std::string> labels;
  for (dw::Text* t : w->Object().GetComponentsInChildren<dw::Text>(true)) labels.push_back(t->text);
  for (int id : {11, 12, 13, 14, 15})
    EXPECT_NE(std::find(labels.begin(), labels.end(), TranslateTex::Text(id)), labels.end()) << id;
}

}  // namespace
}  // namespace duskwell::test

namespace duskwell::test {
namespace {

// The run trace records the settings window opening on the O key and going on close, with the save.
TEST_F(SettingsTest, TraceShowsTheWindowOpeningClosingAndTheSave) {
  dw::Input::Reset();
  Step();
  dw::Input::BeginFrame();
  dw::Input::FeedKey("o", true);
  Step();
  dw::Input::BeginFrame();
  dw::Input::FeedKey("o", false);
  Step();
  EXPECT_EQ(Count("open", "UI/CanvasSetup"), 1);
  // Reads the icon's window instead of calling Open, which would click the icon and hide whether
  // the key had worked.
  CanvasSetup* w = icon->Window() ? icon->Window()->GetComponent<CanvasSetup>() : nullptr;
  ASSERT_NE(w, nullptr);
  w->_Close();
  // The "destroy" line is counted after this frame, in which the closed window is removed.
  Step();
  EXPECT_EQ(Count("save"), 1);
  EXPECT_EQ(Count("event", "changeMySkin"), 1);
  EXPECT_EQ(Count("destroy", "UI/CanvasSetup"), 1);
}

}  // namespace
}  // namespace duskwell::test
