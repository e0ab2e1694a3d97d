// Safe area: controls of a full-screen canvas keep out of the insets of notches and rounded
// corners at phone and tablet shapes, while full-screen backgrounds still cover the screen.
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"

namespace {

using dw::Vec2;

dw::SceneObject* Anchored(dw::Scene& scene, dw::SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 size) {
  dw::SceneObject* o = scene.CreateObject(name, &parent->GetTransform());
  auto* rt = o->AddComponent<dw::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->sizeDelta = size;
  o->AddComponent<dw::Image>();
  return o;
}

dw::SceneObject* Stretched(dw::Scene& scene, dw::SceneObject* parent, const std::string& name) {
  dw::SceneObject* o = scene.CreateObject(name, &parent->GetTransform());
  auto* rt = o->AddComponent<dw::RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  o->AddComponent<dw::Image>();
  return o;
}

// The game's HUD shape: a scaled canvas with a backdrop, corner controls, and a window whose
// full-screen root holds a panel on its left edge.
struct HudFixture {
  dw::Scene scene{"safe-area"};
  dw::SceneObject *backdrop, *joystick, *jump, *counter, *window, *windowShade, *windowPanel;
  HudFixture() {
    dwtest::SetUpUi();
    dw::SceneObject* canvas = dwtest::MakeCanvas(scene, 0);
    auto* c = canvas->GetComponent<dw::Canvas>();
    c->referenceResolution = {1280, 720};
    c->matchWidthOrHeight = 1;
    backdrop = Stretched(scene, canvas, "Backdrop");
    joystick = Anchored(scene, canvas, "MoveStick", {0, 0}, {300, 300});
    jump = Anchored(scene, canvas, "Jump", {1, 0}, {120, 120});
    counter = Anchored(scene, canvas, "Coins", {0, 1}, {200, 60});
    window = Stretched(scene, canvas, "Window");
    windowShade = Stretched(scene, window, "Shade");
    windowPanel = Anchored(scene, window, "Panel", {0, 0.5f}, {400, 500});
  }
  ~HudFixture() { dw::UiSystem::SetSafeArea({}); }
  static dw::ScreenRect Rect(dw::SceneObject* o) { return o->GetComponent<dw::RectTransform>()->LastScreenRect(); }
};

TEST(SafeAreaTest, ControlsKeepOutOfTheInsetsAtPhoneAndTabletShapes) {
  struct Case {
    int w, h;
    dw::SafeAreaInsets insets;
  };
  const Case cases[] = {
      {2400, 1080, {90, 0, 0, 0}},    // a phone's notch on the left
      {2340, 1080, {0, 0, 110, 30}},  // held the other way round, home bar below
      {2732, 2048, {0, 48, 0, 40}},   // a tablet's status bar and home bar
      {1280, 720, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    HudFixture f;
    dw::UiSystem::SetSafeArea(c.insets);
    f.scene.System<dw::UiSystem>().Layout(c.w, c.h);
    const float left = float(c.insets.left), top = float(c.insets.top);
    const float right = float(c.w - c.insets.right), bottom = float(c.h - c.insets.bottom);
    constexpr float kEps = 0.01f;
    for (dw::SceneObject* o : {f.joystick, f.jump, f.counter, f.windowPanel}) {
      SCOPED_TRACE(o->Name());
      const dw::ScreenRect r = HudFixture::Rect(o);
      EXPECT_GE(r.x0, left - kEps);
      EXPECT_GE(r.y0, top - kEps);
      EXPECT_LE(r.x1, right + kEps);
      EXPECT_LE(r.y1, bottom + kEps);
    }
    // Anchored to the safe edges themselves, not merely shrunk into them.
    EXPECT_NEAR(HudFixture::Rect(f.joystick).x0, left, kEps);
    EXPECT_NEAR(HudFixture::Rect(f.joystick).y1, bottom, kEps);
    EXPECT_NEAR(HudFixture::Rect(f.jump).x1, right, kEps);
    EXPECT_NEAR(HudFixture::Rect(f.counter).y0, top, kEps);
    EXPECT_NEAR(HudFixture::Rect(f.windowPanel).x0, left, kEps);
    for (dw::SceneObject* o : {f.backdrop, f.window, f.windowShade}) {
      SCOPED_TRACE(o->Name());
      const dw::ScreenRect r = HudFixture::Rect(o);
      EXPECT_NEAR(r.x0, 0, kEps);
      EXPECT_NEAR(r.y0, 0, kEps);
      EXPECT_NEAR(r.x1, float(c.w), kEps);
      EXPECT_NEAR(r.y1, float(c.h), kEps);
    }
  }
}

TEST(SafeAreaTest, ANewInsetLaysTheKeptLayoutOutAgainAndHostileInsetsStayOnScreen) {
  HudFixture f;
  dw::UiSystem& ui = f.scene.System<dw::UiSystem>();
  ui.Layout(1280, 720);
  EXPECT_NEAR(HudFixture::Rect(f.joystick).x0, 0, 0.01f);
  dw::UiSystem::SetSafeArea({90, 0, 0, 0});
  ui.Layout(1280, 720);
  EXPECT_NEAR(HudFixture::Rect(f.joystick).x0, 90, 0.01f) << "the kept layout noticed the inset";
  // Insets wider than the screen squeeze the safe area to a line, never an inverted rect.
  dw::UiSystem::SetSafeArea({4000, 3000, 4000, 3000});
  ui.Layout(1280, 720);
  for (dw::SceneObject* o : {f.joystick, f.jump, f.counter}) {
    const dw::ScreenRect r = HudFixture::Rect(o);
    EXPECT_LE(r.x0, r.x1) << o->Name();
    EXPECT_LE(r.y0, r.y1) << o->Name();
  }
  dw::UiSystem::SetSafeArea({-5, -5, -5, -5});
  EXPECT_EQ(dw::UiSystem::SafeArea(), dw::SafeAreaInsets{}) << "negative insets read as none";
}

}  // namespace
