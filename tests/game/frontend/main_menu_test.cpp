#include "frontend_fixture.h"
#include "game/core/Personal.h"
#include "game/player/CanvasControll.h"
#include "engine/ui/text.h"
#include "game/core/localisation/Translate.h"
#include "game/ui/frontend/CanvasMainScene.h"
#include "game/ui/frontend/MainController.h"

namespace duskwell::test {
namespace {

using MainMenuTest = FrontendTest;

TEST_F(MainMenuTest, MenuAppearsFourSecondsInWithTheCursorFree) {
  dw::Input::SetCursorLocked(true);
  dw::Input::SetCursorVisible(false);
  Start("Main");
  RunSeconds(0.2f);
  EXPECT_FALSE(dw::Input::CursorLocked());
  EXPECT_TRUE(dw::Input::CursorVisible());
  EXPECT_TRUE(CanvasControll::_showCursorAlways);
  EXPECT_EQ(TraceTimes("open UI/CanvasFxBlackWhite").size(), 1u) << "the scene fades in from black";
  // The backdrop and the title are up from the first frame: seconds of black read as a hang.
  const std::vector<float> backdropAt = TraceTimes("open Engine/Scenes/Main/CanvasMainBackdrop");
  ASSERT_EQ(backdropAt.size(), 1u);
  EXPECT_LT(backdropAt[0], 2 * kFrame);
  RunSeconds(3.7f);
  EXPECT_EQ(ActiveScene().FindObjectOfType<CanvasMainScene>(), nullptr) << "not before 4 s";
  RunSeconds(0.2f);
  ASSERT_NE(ActiveScene().FindObjectOfType<CanvasMainScene>(), nullptr);
  const std::vector<float> openAt = TraceTimes("open Engine/Scenes/Main/CanvasMainScene");
  ASSERT_EQ(openAt.size(), 1u);
  EXPECT_NEAR(openAt[0], 4.0f, 2 * kFrame);

  // Whatever locked the cursor meanwhile, the menu frees it again on its next frame.
  dw::Input::SetCursorLocked(true);
  dw::Input::SetCursorVisible(false);
  RunSeconds(kFrame);
  EXPECT_FALSE(dw::Input::CursorLocked());
  EXPECT_TRUE(dw::Input::CursorVisible());
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A windowed run that found no sound device says so once, over the menu's backdrop.
TEST_F(MainMenuTest, MissingSoundIsToldOnce) {
  auto shown = [this] {
    int n = 0;
    for (const dw::Text* t : ActiveScene().FindObjectsOfType<dw::Text>())
      n += t->text == TranslateTex::Text(MainController::kNoSoundTextId);
    return n;
  };
  MainController::_soundMissingNotice = true;
  Start("Main");
  RunSeconds(0.5f);
  EXPECT_EQ(shown(), 1);
  EXPECT_NE(TranslateTex::Text(MainController::kNoSoundTextId), "empty");
  Start("Main");
  RunSeconds(0.5f);
  EXPECT_EQ(shown(), 0) << "once per process";
}

TEST_F(MainMenuTest, PlayLeadsToTheLobbyAfterTheLoadingScreen) {
  Start("Main");
  RunSeconds(4.1f);
  Tap("ButtonPlay");
  const float pressedAt = dw::Time::time;
  ASSERT_NE(ActiveScene().Find("LoadADS"), nullptr);
  RunSeconds(2.2f);
  const std::vector<float> lobbyAt = TraceTimes("scene Lobby");
  ASSERT_EQ(lobbyAt.size(), 1u) << Trace();
  EXPECT_NEAR(lobbyAt[0] - pressedAt, 2.0f, 2 * kFrame);
}

TEST_F(MainMenuTest, ShopAndLanguagesOpenOneWindowEach) {
  Start("Main");
  RunSeconds(4.1f);
  auto* menu = ActiveScene().FindObjectOfType<CanvasMainScene>();
  ASSERT_NE(menu, nullptr);
  for (const char* button : {"ButtonShop", "ButtonLanguages"}) {
    SCOPED_TRACE(button);
    Click(button);
    Click(button);
  }
  EXPECT_EQ(TraceTimes("open Skins/UI/PanelSkins").size(), 1u) << Trace();
  EXPECT_EQ(TraceTimes("open UI/CanvasLanguages").size(), 1u) << Trace();
  ASSERT_NE(menu->ShopWindow(), nullptr);

  // Once the shop window is gone the button opens a new one.
  ActiveScene().Destroy(menu->ShopWindow());
  RunSeconds(kFrame);
  Click("ButtonShop");
  EXPECT_EQ(TraceTimes("open Skins/UI/PanelSkins").size(), 2u);
}

TEST_F(MainMenuTest, VideoButtonOpensTheChannelAndOurGamesDoesNothingHere) {
  Start("Main");
  RunSeconds(4.1f);
  Click("ButtonYoutube");
  Click("ButtonOurGames");  // no portal bridge on this platform
  EXPECT_EQ(urls_, std::vector<std::string>{Personal::_linkYotube});
  RunSeconds(3);
  EXPECT_EQ(SceneName(), "Main");
}

}  // namespace
}  // namespace duskwell::test
