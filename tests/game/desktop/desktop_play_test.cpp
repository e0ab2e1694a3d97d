// Mouse-and-keyboard play as a player meets it: the real scenes in the frame loop with the
// headless platform (UI pointer and world taps included), driven only by scripted key, mouse
// and click events.
#include "desktop_fixture.h"

namespace {

using namespace dwtest;  // the fixture's names: BackPack, FPSController, StaticS, FindButton, ...

// The lobby is the murderer list: whatever starts first, the pointer is free and does not turn
// the view behind the panel; a window closed over it leaves it free; a click on a portrait
// reaches the portrait.
TEST_F(DesktopPlay, LobbyListIsUsableWithAFreePointer) {
  Start("Lobby");
  Run(1.0f);
  EXPECT_TRUE(Free());
  const float yaw = Player().bodyRotationX, pitch = Player().camRotationY;
  script_.MoveMouse(dw::Time::time + kDt, {300, -120});
  Run(0.3f);
  EXPECT_FLOAT_EQ(Player().bodyRotationX, yaw);
  EXPECT_FLOAT_EQ(Player().camRotationY, pitch);

  Key("escape");
  ASSERT_NE(Scene().FindObjectOfType<CanvasSetup>(), nullptr) << "Escape opens the settings";
  EXPECT_TRUE(Free());
  ClickButton("_Close");
  EXPECT_EQ(Scene().FindObjectOfType<CanvasSetup>(), nullptr);
  ClickView();
  Run(0.2f);
  EXPECT_TRUE(Free()) << "Return to Game and a click in the lobby keep the pointer free";

  ClickPortrait(0);  // always unlocked
  RunUntilScene("GameMode");
  EXPECT_EQ(StaticS::_TaskCurrentID, 0);
}

// Sensitivity 1 turns 0.3 degrees per pixel of motion (a full turn in 1200 pixels); the factor
// scales it.
TEST_F(DesktopPlay, MouseLookTurnsAFullCircleInTwelveHundredPixels) {
  Start("TestPlayer");
  Run(0.5f);
  ASSERT_TRUE(Captured());
  struct Case {
    float sensitivity;
    float pixels;
    float degrees;
  };
  for (const Case& c : {Case{1.0f, 1200, 360}, Case{1.0f, 120, 36}, Case{0.5f, 600, 90}, Case{2.0f, -150, -90}}) {
    SCOPED_TRACE(c.pixels);
    StaticS::_Setup_Sensitivity = c.sensitivity;
    const float before = Player().bodyRotationX;
    // Spread over frames as a hand moves, 30 px at a time.
    const int steps = static_cast<int>(std::abs(c.pixels) / 30);
    for (int i = 0; i < steps; ++i) script_.MoveMouse(dw::Time::time + kDt * static_cast<float>(i + 1), {c.pixels / steps, 0});
    Run(kDt * static_cast<float>(steps + 4));
    EXPECT_NEAR(Player().bodyRotationX - before, c.degrees, 1e-2f);
  }
}

// A flow from the main menu into a night with mouse and keyboard: the pointer is captured
// whenever no window is open and free whenever one is; each window answers its own key, and
// Escape closes the topmost window before it opens another.
TEST_F(DesktopPlay, FromTheMenuThroughANightThePointerFollowsTheWindows) {
  Start("Main");
  Run(4.5f);
  EXPECT_TRUE(Free());
  ClickButton("_Play");
  RunUntilScene("Lobby");
  EXPECT_TRUE(Free());
  ClickPortrait(0);
  RunUntilScene("GameMode");
  EXPECT_TRUE(Free());
  ClickButton("_Play");
  RunUntilScene("Game", 12, 2.0f);
  EXPECT_TRUE(Captured()) << "the level captures the pointer from the lobby's free one";

  struct Step {
    const char* what;
    const char* key;  // nullptr: a click into the view
    bool backpack;
    bool settings;
  };
  const Step steps[] = {
      {"B opens the backpack", "b", true, false},
      {"a click inside the window keeps it free", nullptr, true, false},
      {"B closes it", "b", false, false},
      {"a click captures again", nullptr, false, false},
      {"B opens it again", "b", true, false},
      {"Escape closes the backpack and opens nothing", "escape", false, false},
      {"Escape opens the settings", "escape", false, true},
      {"B does not open the backpack over them", "b", false, true},
      {"Escape closes the settings", "escape", false, false},
      {"O opens the settings", "o", false, true},
      {"O closes them", "o", false, false},
      {"a click keeps the pointer captured", nullptr, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.key)
      Key(s.key);
    else
      ClickView();
    Run(0.1f);
    EXPECT_EQ(BackPack::instance.Get() != nullptr, s.backpack);
    EXPECT_EQ(Scene().FindObjectOfType<CanvasSetup>() != nullptr, s.settings);
    const bool window = s.backpack || s.settings;
    EXPECT_EQ(StaticS::_GamePause, window);
    EXPECT_TRUE(window ? Free() : Captured());
  }

  // The desktop took the pointer away (focus went elsewhere and came back): with no window
  // open, a click into the view captures it again, whatever the lobby left behind. (After the
  // murderer's intro, which hides the controls for its few seconds.)
  Run(3.0f);
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
  ClickView();
  EXPECT_TRUE(Captured());

  // Into the start zone: the night falls, and the windows keep to the same rule in it.
  auto* start = Scene().FindObjectOfType<duskwell::DuskwellStartGame>();
  ASSERT_NE(start, nullptr);
  const dw::Vec3 me = Player().GetTransform().Position();
  const dw::Vec3 zone = start->GetTransform().Position();
  const float yaw = glm::degrees(std::atan2(zone.x - me.x, zone.z - me.z));
  float turn = yaw - Player().bodyRotationX;
  while (turn > 180) turn -= 360;
  while (turn < -180) turn += 360;
  script_.MoveMouse(dw::Time::time + kDt, {turn / 0.3f, 0});
  Run(0.3f);
  script_.PressKey(dw::Time::time + kDt, "w");
  for (float t = 0; t < 8 && start->_State == 0; t += kDt) loop_->RunFrame(kDt);
  script_.ReleaseKey(dw::Time::time + kDt, "w");
  ASSERT_EQ(start->_State, 1) << "the walk reached the start zone";
  Run(0.5f);
  EXPECT_TRUE(Captured());
  Key("b");
  EXPECT_NE(BackPack::instance.Get(), nullptr);
  EXPECT_TRUE(Free());
  Key("b");
  ClickView();
  EXPECT_EQ(BackPack::instance.Get(), nullptr);
  EXPECT_TRUE(Captured());
}

// The mouse motion of the frame in which the cursor locks (the click on Return to Game) or
// unlocks is the pointer's jump, not a look.
TEST_F(DesktopPlay, MotionOfTheFrameTheCursorLocksOrUnlocksIsDropped) {
  Start("Game");
  Run(2.0f);
  ASSERT_TRUE(Captured());
  const float yaw = Player().bodyRotationX;

  // The release of Escape and a motion in the same frame: the settings open, the view stays.
  script_.PressKey(dw::Time::time + kDt, "escape");
  script_.ReleaseKey(dw::Time::time + 2 * kDt, "escape");
  script_.MoveMouse(dw::Time::time + 2 * kDt, {200, 0});
  Run(0.3f);
  ASSERT_NE(Scene().FindObjectOfType<CanvasSetup>(), nullptr);
  ASSERT_TRUE(Free());

  // The pointer travels to the button and clicks it: that frame's motion is dropped too.
  const dw::SceneObject* close = FindButton(Scene(), "_Close");
  ASSERT_NE(close, nullptr);
  const dw::Vec2 at = *ScreenCentre(*close);
  script_.MoveMouse(dw::Time::time + kDt, {-300, 250});
  script_.Click(dw::Time::time + 2 * kDt, at);
  Run(0.3f);
  EXPECT_EQ(Scene().FindObjectOfType<CanvasSetup>(), nullptr);
  ASSERT_TRUE(Captured());
  EXPECT_FLOAT_EQ(Player().bodyRotationX, yaw);

  // Once captured, motion turns the view again.
  script_.MoveMouse(dw::Time::time + kDt, {100, 0});
  Run(0.3f);
  EXPECT_NEAR(Player().bodyRotationX - yaw, 30, 1e-2f);
}

// The difficulty list opens in the screen's style without covering Play, and Back and Escape
// lead to the lobby; Escape with the list open only closes the list.
TEST_F(DesktopPlay, DifficultyScreenListAndWayBack) {
  Start("GameMode");
  Run(1.0f);
  auto* list = Scene().FindObjectOfType<dw::Dropdown>();
  ASSERT_NE(list, nullptr);
  ClickOn(&list->Object());
  ASSERT_TRUE(list->IsExpanded());
  const dw::SceneObject* play = FindButton(Scene(), "_Play");
  ASSERT_NE(play, nullptr);
  const dw::ScreenRect& playRect = play->GetComponent<dw::RectTransform>()->LastScreenRect();
  Run(kDt);
  for (dw::Transform* item : duskwell::autoplay::FindChild(*list->ListObject(), "List")->GetTransform().Children()) {
    const dw::ScreenRect& r = item->Object().GetComponent<dw::RectTransform>()->LastScreenRect();
    EXPECT_TRUE(r.y1 <= playRect.y0 || r.y0 >= playRect.y1) << item->Object().Name() << " covers Play";
  }
  Key("escape");
  EXPECT_FALSE(list->IsExpanded());
  Run(2.5f);
  EXPECT_EQ(Scene().Name(), "GameMode") << "the first Escape only closed the list";
  Key("escape");
  RunUntilScene("Lobby");
}

// Aiming at an item on desktop: the crosshair is up while the view is captured, the E prompt
// names the key and the act while the probe finds the item within reach, and E takes it.
TEST_F(DesktopPlay, CrosshairAndPromptShowWhatEWouldActOn) {
  Start("TestPlayer");
  Run(0.5f);
  ASSERT_TRUE(Captured());
  dw::SceneObject* cross = Scene().Find("Crosshair", true);
  dw::SceneObject* prompt = Scene().Find("ButtonClickHelp", true);
  dw::SceneObject* bear = Scene().Find("ToyBear");
  ASSERT_TRUE(cross && prompt && bear);
  const dw::Handle<dw::SceneObject> taken(bear);
  EXPECT_TRUE(cross->ActiveInHierarchy());
  EXPECT_FALSE(prompt->ActiveSelf()) << "nothing in reach straight ahead";
  const auto* verb = duskwell::autoplay::FindChild(*prompt, "Verb")->GetComponent<dw::Text>();
  ASSERT_NE(verb, nullptr);
  EXPECT_EQ(verb->text, "Use");

  // Turn the view onto the bear with the mouse (0.3 degrees per pixel at sensitivity 1).
  const dw::Vec3 eye = Player()._cameraR->GetTransform().Position();
  const dw::Vec3 to = bear->GetTransform().Position() + dw::Vec3(0, 0.08f, 0) - eye;
  const float yaw = glm::degrees(std::atan2(to.x, to.z));
  const float pitch = glm::degrees(std::atan2(to.y, glm::length(dw::Vec2(to.x, to.z))));
  const float yawNow = Player().bodyRotationX > 180 ? Player().bodyRotationX - 360 : Player().bodyRotationX;
  script_.MoveMouse(dw::Time::time + kDt, {(yaw - yawNow) / 0.3f, -(pitch - Player().camRotationY) / 0.3f});
  Run(0.5f);
  EXPECT_TRUE(prompt->ActiveInHierarchy()) << "the prompt shows over the item";
  EXPECT_TRUE(cross->ActiveInHierarchy());

  Key("e");
  Run(0.1f);
  EXPECT_FALSE(taken) << "E took the item";
  EXPECT_FALSE(prompt->ActiveSelf());
}

}  // namespace
