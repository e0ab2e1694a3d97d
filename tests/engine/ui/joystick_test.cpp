// On-screen joysticks driven by pointer samples: direction limits, dead zone, release,
// the floating ring and one finger per stick.
#include "engine/ui/joystick.h"
#include "ui_fixture.h"

namespace {

using dw::PointerPhase;
using dw::Vec2;

// Builds sticks on an 800 x 600 screen and feeds them pointer samples directly, without dw::Input.
// Rects given to MakeStick count y up from the bottom, while samples count y down from the top.
class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dwtest::SetUpUi();
    canvas = dwtest::MakeCanvas(scene, 0);
  }
  // A touch area at canvas `areaMin` with a 200 x 200 ring (radius 100) centred in it.
  template <class J>
  J* MakeStick(Vec2 areaMin, Vec2 areaSize) {
    dw::SceneObject* area = dwtest::MakeBox(scene, canvas, areaMin, areaSize, "Area");
    // Alpha 0 hides the area, yet its image still takes the pointer. Ring and knob have
    // raycastTarget off, so a press on them lands on the area, the object that carries the stick.
    area->GetComponent<dw::Image>()->color = {1, 1, 1, 0};
    dw::SceneObject* ring = scene.CreateObject("Ring", &area->GetTransform());
    // Anchors and position stay at their defaults, which put the ring in the middle of the area;
    // the knob is centred in the ring the same way.
    auto* ringRt = ring->AddComponent<dw::RectTransform>();
    ringRt->sizeDelta = {200, 200};
    ring->AddComponent<dw::Image>()->raycastTarget = false;
    dw::SceneObject* knob = scene.CreateObject("Knob", &ring->GetTransform());
    auto* knobRt = knob->AddComponent<dw::RectTransform>();
    knobRt->sizeDelta = {80, 80};
    knob->AddComponent<dw::Image>()->raycastTarget = false;
    auto* stick = area->AddComponent<J>();
    stick->background = ringRt;
    stick->handle = knobRt;
    return stick;
  }
  void Send(std::vector<dw::PointerSample> samples) { scene.System<dw::UiSystem>().ProcessPointerSamples(800, 600, samples); }
  dw::Scene scene{"joystick"};
  dw::SceneObject* canvas = nullptr;
};

TEST_F(JoystickTest, DirectionNeverExceedsUnitLength) {
  auto* stick = MakeStick<dw::FixedJoystick>({0, 0}, {400, 400});  // ring centre on screen: (200, 400)
  const Vec2 centre{200, 400};
  struct Case {
    Vec2 offset;  // screen pixels from the centre, y down
    Vec2 expected;
  };
  // Offsets are divided by the ring's radius of 100 and y changes sign, so (50, 0) gives 0.5 and
  // (0, 50) gives -0.5. Past length 1 the result is cut to 1 with its angle kept: (300, -400) is
  // 500 long and gives (0.6, 0.8).
  const Case cases[] = {
      {{0, 0}, {0, 0}},          {{50, 0}, {0.5f, 0}},          {{0, 50}, {0, -0.5f}},
      {{100, 0}, {1, 0}},        {{300, -400}, {0.6f, 0.8f}},   {{-5000, 1}, {-1, -0.0002f}},
      {{70, 70}, {0.7f, -0.7f}}, {{1e6f, 1e6f}, {0.70711f, -0.70711f}},
  };
  // One press is held through all the cases. Each Move is measured from the ring's centre, not
  // from the sample before, so the cases don't affect each other.
  Send({{0, PointerPhase::Down, centre}});
  for (const Case& c : cases) {
    Send({{0, PointerPhase::Move, centre + c.offset}});
    const Vec2 d = stick->Direction();
    EXPECT_LE(glm::length(d), 1.0f + 1e-5f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(d.x, c.expected.x, 1e-3f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(d.y, c.expected.y, 1e-3f) << c.offset.x << "," << c.offset.y;
    EXPECT_FLOAT_EQ(stick->Horizontal(), d.x);
    EXPECT_FLOAT_EQ(stick->Vertical(), d.y);
  }
}

TEST_F(JoystickTest, DeadZoneHooksAndRelease) {
  auto* stick = MakeStick<dw::FixedJoystick>({0, 0}, {400, 400});
  stick->deadZone = 0.2f;
  stick->handleRange = 0.5f;
  std::vector<bool> presses;
  int drags = 0;
  stick->onPressReleased = [&](bool pressed) { presses.push_back(pressed); };
  stick->onDrag = [&] { ++drags; };

  Send({{4, PointerPhase::Down, {200, 400}}, {4, PointerPhase::Move, {215, 400}}});
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));  // 0.15 of the radius: inside the dead zone
  Send({{4, PointerPhase::Move, {300, 400}}});
  EXPECT_EQ(stick->Direction(), Vec2(1, 0));
  EXPECT_EQ(stick->handle->anchoredPosition, Vec2(50, 0));  // radius 100 x handleRange 0.5
  EXPECT_EQ(drags, 2);
  Send({{4, PointerPhase::Up, {300, 400}}});
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_EQ(stick->handle->anchoredPosition, Vec2(0, 0));
  EXPECT_EQ(presses, (std::vector<bool>{true, false}));

  // Release() mid-drag centres the stick and ignores that finger until it lifts.
  Send({{5, PointerPhase::Down, {250, 400}}});
  // The press alone tilts a fixed stick, with no Move needed: 50 px of 100 is 0.5.
  EXPECT_GT(stick->Horizontal(), 0.4f);
  stick->Release();
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  Send({{5, PointerPhase::Move, {300, 400}}});
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  Send({{5, PointerPhase::Up, {300, 400}}, {6, PointerPhase::Down, {200, 350}}});
  // Finger 6 is 50 px above the centre and the full 0.5 comes out: the dead zone of 0.2 zeroes
  // small tilts but does not rescale larger ones.
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);  // a new press works again
}

TEST_F(JoystickTest, FloatingStickAppearsWhereTheFingerGoesDown) {
  auto* stick = MakeStick<dw::FloatingJoystick>({400, 0}, {400, 600});
  scene.RunStarts();
  dw::SceneObject& ring = stick->background->Object();
  EXPECT_FALSE(ring.ActiveSelf());

  // Two places, so the second press shows that the ring moves again instead of staying where the
  // first one put it.
  for (Vec2 press : {Vec2{500, 200}, Vec2{700, 500}}) {
    Send({{1, PointerPhase::Down, press}});
    EXPECT_TRUE(ring.ActiveSelf());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));  // centred under the finger
    // LastScreenRect holds the result of the last layout, so the moved ring must be laid out
    // before it is read.
    scene.System<dw::UiSystem>().Layout(800, 600);
    const Vec2 ringCentre = stick->background->LastScreenRect().Center();
    EXPECT_NEAR(ringCentre.x, press.x, 1e-3f);
    EXPECT_NEAR(ringCentre.y, press.y, 1e-3f);
    Send({{1, PointerPhase::Move, press + Vec2{-50, 0}}});
    EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-4f);
    Send({{1, PointerPhase::Up, press + Vec2{-50, 0}}});
    EXPECT_FALSE(ring.ActiveSelf());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  }
}

TEST_F(JoystickTest, EachStickFollowsItsOwnFinger) {
  auto* move = MakeStick<dw::FixedJoystick>({0, 0}, {400, 400});    // centre (200, 400)
  auto* look = MakeStick<dw::FixedJoystick>({400, 0}, {400, 400});  // centre (600, 400)
  Send({{1, PointerPhase::Down, {200, 400}}, {2, PointerPhase::Down, {600, 400}}});
  Send({{1, PointerPhase::Move, {200, 300}}, {2, PointerPhase::Move, {650, 400}}});
  EXPECT_NEAR(move->Vertical(), 1.0f, 1e-4f);
  EXPECT_NEAR(look->Horizontal(), 0.5f, 1e-4f);
  // A third finger on the held move stick does nothing to it.
  Send({{3, PointerPhase::Down, {100, 400}}, {3, PointerPhase::Move, {100, 500}}});
  // Had the stick followed finger 3 to the offset (-100, 100), this value would be negative.
  EXPECT_NEAR(move->Vertical(), 1.0f, 1e-4f);
  Send({{1, PointerPhase::Up, {200, 300}}});
  EXPECT_EQ(move->Direction(), Vec2(0, 0));
  EXPECT_NEAR(look->Horizontal(), 0.5f, 1e-4f);
}

}  // namespace
