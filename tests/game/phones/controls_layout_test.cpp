// The touch controls, the HUD counters and the belt of a level at phone and tablet shapes: inside
// the safe area, apart from each other, large enough for a finger, within a thumb's reach, and
// each the thing a finger on it actually presses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/resources/scene_file.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/items/BackPack.h"
#include "game/items/Inventory.h"
#include "game/items/ItemViews.h"
#include "game/items/Poyas.h"
#include "game/flow/hotel/SelectMurder.h"
#include "support/game_fixture.h"

namespace duskwell::test {
namespace {

// A screen with its density, so sizes can be judged in millimetres.
struct Shape {
  int w, h;
  float dpi;
  dw::SafeAreaInsets inset;
  const char* what;
};

const Shape kShapes[] = {
    {2400, 1080, 405, {90, 0, 0, 0}, "6.5-inch phone, notch left"},
    {2400, 1080, 405, {0, 0, 90, 0}, "6.5-inch phone, notch right"},
    {2340, 1080, 400, {0, 0, 110, 30}, "6.4-inch phone, notch right, home bar"},
    {1920, 1080, 400, {0, 0, 0, 0}, "5.5-inch phone"},
    {1280, 720, 294, {0, 0, 0, 0}, "5-inch phone"},
    {2732, 2048, 264, {0, 40, 0, 40}, "12.9-inch tablet, status and home bars"},
    {2048, 1536, 264, {0, 0, 0, 0}, "9.7-inch tablet"},
    // A portrait-locked device held as landscape: the system bars stay on its long edges.
    {2160, 1080, 400, {0, 0, 0, 63}, "portrait-locked phone kept landscape"},
};

constexpr float kMinTouchMm = 7.0f;   // about a fingertip
constexpr float kThumbReachMm = 75.0f;  // from the lower corner the hand holds

struct Control {
  const char* name;
  bool touched;  // pressed by a finger (else only read)
  int thumb;     // -1 left thumb, +1 right thumb, 0 not a thumb control
};

const Control kControls[] = {
    {"MoveJoystick", true, -1},  {"ButtonJump", true, +1},     {"ButtonShoot", true, +1},
    {"ButtonReload", true, +1},  {"ButtonAutoShoot", true, +1}, {"Open", true, +1},
    {"SetupIco", true, 0},       {"Podskazka", true, 0},        {"Magazine", false, 0},
    {"Money", false, 0},         {"Lifes", false, 0},           {"Food", false, 0},
    {"Water", false, 0},         {"Level", false, 0},           {"Bar", false, 0},
};

class ControlsLayout : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    QuietLog();
    StaticS::_Device = "mobile";
    NewScene("Game");
    Place("Engine/LoadWorld/CanvasMain");
    StaticS::_Canvas = scene().Find("CanvasMain");
    Place("Engine/LoadWorld/CanvasControll");
    Place("UI/PanelShoot");
    Place("UI/Podskazka");
    Step();
  }
  void TearDown() override {
    dw::UiSystem::SetSafeArea({});
    dw::UiSystem::SetScreenDpi(0);
    GameTest::TearDown();
  }
  dw::ScreenRect RectOf(const char* name) {
    dw::SceneObject* o = scene().Find(name);
    EXPECT_NE(o, nullptr) << name;
    auto* rt = o ? o->GetComponent<dw::RectTransform>() : nullptr;
    return rt ? rt->LastScreenRect() : dw::ScreenRect{};
  }
};

bool Overlap(const dw::ScreenRect& a, const dw::ScreenRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST_F(ControlsLayout, EveryShapeKeepsControlsInTheSafeAreaApartReachableAndFingerSized) {
  constexpr float kEps = 0.5f;
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " " + s.what);
    dw::UiSystem::SetSafeArea(s.inset);
    dw::UiSystem::SetScreenDpi(s.dpi);
    dw::UiSystem& ui = scene().System<dw::UiSystem>();
    ui.Layout(s.w, s.h);
    const float mmPerPx = 25.4f / s.dpi;
    const float left = float(s.inset.left), top = float(s.inset.top);
    const float right = float(s.w - s.inset.right), bottom = float(s.h - s.inset.bottom);
    std::vector<std::pair<const Control*, dw::ScreenRect>> placed;
    for (const Control& c : kControls) {
      SCOPED_TRACE(c.name);
      const dw::ScreenRect r = RectOf(c.name);
      EXPECT_GE(r.x0, left - kEps);
      EXPECT_GE(r.y0, top - kEps);
      EXPECT_LE(r.x1, right + kEps);
      EXPECT_LE(r.y1, bottom + kEps);
      if (c.touched) {
        EXPECT_GE((r.x1 - r.x0) * mmPerPx, kMinTouchMm);
        EXPECT_GE((r.y1 - r.y0) * mmPerPx, kMinTouchMm);
        // A finger on the middle presses this control, not the look area or another canvas.
        const dw::Vec2 centre{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
        dw::Graphic* hit = ui.Raycast(centre);
        bool mine = false;
        for (dw::Transform* t = hit ? &hit->GetTransform() : nullptr; t && !mine; t = t->Parent())
          mine = t->Object().Name() == c.name;
        EXPECT_TRUE(mine) << "the finger lands on " << (hit ? hit->Object().Name() : "nothing");
      }
      if (c.thumb != 0) {
        // The middle of the control, from the lower corner on the thumb's side.
        const float dx = c.thumb < 0 ? (r.x0 + r.x1) / 2 : float(s.w) - (r.x0 + r.x1) / 2;
        const float dy = float(s.h) - (r.y0 + r.y1) / 2;
        EXPECT_LE(std::hypot(dx, dy) * mmPerPx, kThumbReachMm) << "out of the thumb's reach";
      }
      for (const auto& [other, o] : placed) {
        EXPECT_FALSE(Overlap(r, o)) << "overlaps " << other->name;
      }
      placed.emplace_back(&c, r);
    }
  }
}

// The backpack window's buttons and item cells: on screen, in the safe area, finger-sized and
// apart, with an item selected so that Use shows.
TEST_F(ControlsLayout, BackpackWindowButtonsAreFingerSizedInTheSafeArea) {
  AddToInventory("apple", 2);
  Poyas::instance->_ShowBackPack();
  Step();
  BackPack* window = BackPack::instance.Get();
  ASSERT_NE(window, nullptr);
  std::vector<ItemBackPack*> rows = scene().FindObjectsOfType<ItemBackPack>();
  ASSERT_FALSE(rows.empty());
  rows.front()->_Click();
  Step();
  constexpr float kEps = 0.5f;
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " " + s.what);
    dw::UiSystem::SetSafeArea(s.inset);
    dw::UiSystem::SetScreenDpi(s.dpi);
    scene().System<dw::UiSystem>().Layout(s.w, s.h);
    const float mmPerPx = 25.4f / s.dpi;
    std::vector<dw::ScreenRect> seen;
    for (dw::SceneObject* o : {window->Object().GetTransform().Find("Panel/Close") ? &window->Object().GetTransform().Find("Panel/Close")->Object() : nullptr,
                               window->_ButtonSelect.Get(), &rows.front()->Object()}) {
      ASSERT_NE(o, nullptr);
      SCOPED_TRACE(o->Name());
      const dw::ScreenRect r = o->GetComponent<dw::RectTransform>()->LastScreenRect();
      EXPECT_GE(r.x0, float(s.inset.left) - kEps);
      EXPECT_GE(r.y0, float(s.inset.top) - kEps);
      EXPECT_LE(r.x1, float(s.w - s.inset.right) + kEps);
      EXPECT_LE(r.y1, float(s.h - s.inset.bottom) + kEps);
      EXPECT_GE((r.x1 - r.x0) * mmPerPx, kMinTouchMm);
      EXPECT_GE((r.y1 - r.y0) * mmPerPx, kMinTouchMm);
      for (const dw::ScreenRect& other : seen) EXPECT_FALSE(Overlap(r, other));
      seen.push_back(r);
    }
  }
}

// The lobby's murderer list at phone shapes: folded, it leaves the thumbs' controls free (a
// finger on the move stick and on jump presses them), and its tab opens it again; opened, its
// entries and its fold button are finger-sized and in the safe area.
class LobbyListLayout : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    QuietLog();
    StaticS::_Device = "mobile";
    StaticS::_LevelPlayer = 7;
    scene_ = dw::LoadSceneFile("Lobby");
    ASSERT_NE(scene_, nullptr);
    dw::Scene::SetActive(scene_.get());
    StepSeconds(0.5f);
    list_ = scene().FindObjectOfType<SelectMurderController>();
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override {
    dw::UiSystem::SetSafeArea({});
    dw::UiSystem::SetScreenDpi(0);
    GameTest::TearDown();
  }
  // What a finger on the middle of `o` presses, by name of the nearest named ancestor test.
  bool FingerPresses(dw::UiSystem& ui, const dw::ScreenRect& r, const std::string& name) {
    dw::Graphic* hit = ui.Raycast(r.Center());
    for (dw::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
      if (t->Object().Name() == name) return true;
    return false;
  }
  SelectMurderController* list_ = nullptr;
};

TEST_F(LobbyListLayout, FoldsOffTheThumbControlsAndOpensAgainAtEveryShape) {
  constexpr float kEps = 0.5f;
  dw::SceneObject* fold = list_->_foldButton.Get();
  dw::SceneObject* tab = list_->_openTab.Get();
  ASSERT_NE(fold, nullptr);
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(fold->ActiveInHierarchy()) << "a phone player must be able to fold the list";
  std::vector<SelectMurderItem*> entries = scene().FindObjectsOfType<SelectMurderItem>();
  ASSERT_EQ(entries.size(), 8u);
  dw::UiSystem& ui = scene().System<dw::UiSystem>();
  auto inSafeAreaAndFingerSized = [&](const Shape& s, const dw::ScreenRect& r) {
    const float mmPerPx = 25.4f / s.dpi;
    EXPECT_GE(r.x0, float(s.inset.left) - kEps);
    EXPECT_GE(r.y0, float(s.inset.top) - kEps);
    EXPECT_LE(r.x1, float(s.w - s.inset.right) + kEps);
    EXPECT_LE(r.y1, float(s.h - s.inset.bottom) + kEps);
    EXPECT_GE(r.Width() * mmPerPx, kMinTouchMm);
    EXPECT_GE(r.Height() * mmPerPx, kMinTouchMm);
  };
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " " + s.what);
    dw::UiSystem::SetSafeArea(s.inset);
    dw::UiSystem::SetScreenDpi(s.dpi);
    ui.Layout(s.w, s.h);
    ASSERT_FALSE(list_->Folded());
    for (dw::SceneObject* o : {fold, &entries.front()->Object(), &entries.back()->Object()}) {
      SCOPED_TRACE(o->Name());
      const dw::ScreenRect r = o->GetComponent<dw::RectTransform>()->LastScreenRect();
      inSafeAreaAndFingerSized(s, r);
      EXPECT_TRUE(FingerPresses(ui, r, o->Name()));
    }
    const dw::ScreenRect foldAt = fold->GetComponent<dw::RectTransform>()->LastScreenRect();
    for (const SelectMurderItem* e : entries) {
      const dw::ScreenRect r = e->Object().GetComponent<dw::RectTransform>()->LastScreenRect();
      EXPECT_FALSE(Overlap(r, foldAt)) << "the fold button covers an entry";
    }

    list_->_Fold();
    ui.Layout(s.w, s.h);
    EXPECT_TRUE(list_->Folded());
    const dw::ScreenRect tabAt = tab->GetComponent<dw::RectTransform>()->LastScreenRect();
    inSafeAreaAndFingerSized(s, tabAt);
    EXPECT_TRUE(FingerPresses(ui, tabAt, "OpenList"));
    for (const char* control : {"MoveJoystick", "ButtonJump", "Open", "Bar", "SetupIco", "Money", "Water"}) {
      SCOPED_TRACE(control);
      dw::SceneObject* o = scene().Find(control, true);
      ASSERT_NE(o, nullptr);
      const dw::ScreenRect r = o->GetComponent<dw::RectTransform>()->LastScreenRect();
      EXPECT_FALSE(Overlap(r, tabAt)) << "the folded list's tab covers it";
      if (std::string_view(control) == "MoveJoystick" || std::string_view(control) == "ButtonJump")
        EXPECT_TRUE(FingerPresses(ui, r, control)) << "the folded list still takes the thumb";
    }
    list_->_Unfold();
    ui.Layout(s.w, s.h);
  }
}

}  // namespace
}  // namespace duskwell::test
