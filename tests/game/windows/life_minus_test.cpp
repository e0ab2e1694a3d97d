#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/ads/ClassAD.h"
#include "support/game_fixture.h"
#include "engine/input/input.h"
#include "game/ui/windows/CanvasLifeMinus.h"
#include "game/ui/windows/CanvasSetup.h"
#include "game/ui/windows/ScreenFx.h"

namespace duskwell::test {
namespace {

// The counts are static because the factory makes the provider and the tests hold no pointer to
// it. It answers that an interstitial is ready, so asked and shown can be checked apart.
class InterCounter : public ClassAD {
 public:
  static inline int asked = 0, shown = 0;
  bool _GetStateInterstitial() override {
    ++asked;
    return true;
  }
  void _ShowInterstitial() override { ++shown; }
};

class LifeMinusTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    QuietLog();
    InterCounter::asked = InterCounter::shown = 0;
    // Set before the ADSOsko component is added, so that the ads can use the counting provider
    // from the start.
    ADSOsko::providerFactory = [] { return std::make_unique<InterCounter>(); };
    NewScene("Game");
    scene().CreateObject("ADS")->AddComponent<ADSOsko>();
  }
};

// The window starts at _Lifes + 1, here 2, and drops to 1 at 3 s. The checks fall at 0, 1.95,
// 2.05, 2.95 and 3.05 s: the ad is asked for between the second and third, the heart breaks
// between the last two.
TEST_F(LifeMinusTest, OldCountThenAdOfferThenBrokenHeartWithNewCount) {
  StaticS::_Lifes = 1;  // the second of three lives was just lost
  dw::SceneObject* root = Place("UI/CanvasLifeMinus");
  ASSERT_NE(root, nullptr);
  auto* w = root->GetComponent<CanvasLifeMinus>();
  EXPECT_EQ(Count("event", "CanvasLifeMinus"), 1);
  EXPECT_EQ(Count("open", "UI/CanvasFxBlackWhite"), 1);
  EXPECT_EQ(w->_Text->GetText(), "2");
  EXPECT_TRUE(w->_Heart->ActiveSelf());
  EXPECT_FALSE(w->_HeartDestroy->ActiveSelf());
  EXPECT_FALSE(w->_ButtonOk->ActiveSelf());
  StepSeconds(1.95f);
  EXPECT_EQ(InterCounter::asked, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(InterCounter::asked, 1) << "offered at 2 s";
  EXPECT_EQ(w->_Text->GetText(), "2");
  EXPECT_TRUE(StaticS::_GamePause);
  StepSeconds(0.9f);
  EXPECT_TRUE(w->_Heart->ActiveSelf());
  EXPECT_EQ(InterCounter::shown, 1);
  StepSeconds(0.1f);
  EXPECT_EQ(w->_Text->GetText(), "1");
  EXPECT_FALSE(w->_Heart->ActiveSelf());
  EXPECT_TRUE(w->_HeartDestroy->ActiveSelf());
  EXPECT_TRUE(w->_ButtonOk->ActiveSelf());
}

// Stepping 3.1 s passes the 3 s mark, so OK is already on offer. On a desktop, closing locks and
// hides the cursor again for play.
TEST_F(LifeMinusTest, OkResumesPlay) {
  StaticS::_Device = "desktop";
  StaticS::_Lifes = 2;
  StaticS::_StatePlayer = "dead";
  auto* w = Place("UI/CanvasLifeMinus")->GetComponent<CanvasLifeMinus>();
  StepSeconds(3.1f);
  EXPECT_FALSE(dw::Input::CursorLocked());
  w->_CloseWindow();
  Step();
  EXPECT_FALSE(StaticS::_GamePause);
  EXPECT_EQ(StaticS::_StatePlayer, "normal");
  EXPECT_EQ(Count("destroy", "UI/CanvasLifeMinus"), 1);
  EXPECT_TRUE(dw::Input::CursorLocked());
  EXPECT_FALSE(dw::Input::CursorVisible());
}

// With _StateInternet off the provider is not even asked, yet the count still drops at 3 s, so the
// window does not depend on an ad to finish.
TEST_F(LifeMinusTest, WithoutAnAdTheSequenceGoesOn) {
  ADSOsko::_StateInternet = false;
  StaticS::_Lifes = 1;
  auto* w = Place("UI/CanvasLifeMinus")->GetComponent<CanvasLifeMinus>();
  StepSeconds(3.05f);
  EXPECT_EQ(InterCounter::asked, 0);
  EXPECT_EQ(w->_Text->GetText(), "1");
  EXPECT_TRUE(w->_ButtonOk->ActiveSelf());
}

// Alpha falls from 1 to 0 over one second and the object goes after two. 0.52 s runs as 32 frames,
// so the second check is at 62 frames, about 1.03 s; the last two are at about 1.93 and 2.08 s.
TEST_F(LifeMinusTest, FadeClearsInItsTimeThenLeavesAsLongAgainLater) {
  StaticS::_GamePause = true;  // effects run regardless
  auto* fx = Place("UI/CanvasFxBlackWhite")->GetComponent<FxBlackWhite>();
  dw::Graphic* image = fx->image.Get();
  ASSERT_NE(image, nullptr);
  StepSeconds(0.5f);
  EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
  StepSeconds(0.52f);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  StepSeconds(0.9f);
  EXPECT_EQ(CountNamed("CanvasFxBlackWhite"), 1u);
  StepSeconds(0.15f);
  EXPECT_EQ(CountNamed("CanvasFxBlackWhite"), 0u);
}

TEST_F(LifeMinusTest, BloodLastsThreeSecondsWithThePictureInPlace) {
  StaticS::_GamePause = true;
  auto* blood = Place("UI/CanvasBlood")->GetComponent<CanvasBlood>();
  ASSERT_TRUE(blood->_imageBlood);
  StepSeconds(1.0f);
  const dw::Vec3 at = blood->_imageBlood->GetTransform().Position();
  // After 60 frames a picture lowered on every frame would be a whole unit down; 1/60 shows it
  // moved just once.
  EXPECT_NEAR(at.y, blood->GetTransform().Position().y - 1.0f / 60.0f, 1e-4f) << "lowered by one frame's time only";
  StepSeconds(1.95f);
  EXPECT_EQ(CountNamed("CanvasBlood"), 1u);
  StepSeconds(0.1f);
  EXPECT_EQ(CountNamed("CanvasBlood"), 0u);
}

// Escape over the heart: the settings do not open on top of it, and once OK is offered Escape
// is OK.
TEST_F(LifeMinusTest, EscapeWaitsForOkAndNeverOpensTheSettingsOverTheHeart) {
  // The icon is what opens the settings on Escape, so it must be in the scene for the null checks
  // on Window() to mean anything.
  auto* icon = scene().CreateObject("SetupIco")->AddComponent<SetupIco>();
  StaticS::_Lifes = 1;
  dw::SceneObject* root = Place("UI/CanvasLifeMinus");
  ASSERT_NE(root, nullptr);
  auto escape = [this] {
    dw::Input::BeginFrame();
    dw::Input::FeedKey("escape", true);
    Step();
    dw::Input::BeginFrame();
    dw::Input::FeedKey("escape", false);
    Step();
    dw::Input::BeginFrame();  // the release is seen for one frame only
    Step();
  };
  StepSeconds(1.0f);
  escape();
  EXPECT_EQ(icon->Window(), nullptr);
  EXPECT_FALSE(root->Destroying()) << "no OK yet";
  // The first Escape came at about 1 s, before OK. These 2.5 s carry the window past 3 s, where OK
  // is active.
  StepSeconds(2.5f);
  escape();
  EXPECT_EQ(icon->Window(), nullptr);
  EXPECT_EQ(scene().FindObjectOfType<CanvasLifeMinus>(), nullptr) << "Escape pressed OK";
  EXPECT_FALSE(StaticS::_GamePause);
}

}  // namespace
}  // namespace duskwell::test
