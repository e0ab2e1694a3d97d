/*
 * Checks what the Win and GameOver scenes do after a level: when they save, when the result panel
 * appears and what it shows. Arrive loads the scene file and runs one frame, so a test sees the
 * state right after the start; later moments are reached with StepSeconds. Saves are counted in
 * the run trace, which keeps growing until ClearTrace. The last test lets FrameLoop load and run
 * the scene itself instead.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/resources/scene_file.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/text.h"
#include "game/core/FFunc.h"
#include "game/core/LevelResults.h"
#include "support/game_fixture.h"
#include "game/ui/windows/SceneResults.h"

namespace duskwell::test {
namespace {

class ResultsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    QuietLog();
  }
  // Loads the real scene file, as the game does after a level.
  void Arrive(const std::string& name) {
    // The old scene is destroyed before the next is loaded, so the two do not exist side by side.
    scene_.reset();
    scene_ = dw::LoadSceneFile(name);
    ASSERT_NE(scene_, nullptr);
    dw::Scene::SetActive(scene_.get());
    Step();
  }
  // The tests ask for the panel while it is still inactive, so the search has to reach inactive
  // objects too.
  dw::SceneObject* Panel() { return scene().Find("ResultPanel", true); }
};

// Each arrival adds one level, 0 to 1 and then 1 to 2, with a single save in the first frame.
// Clearing the trace lets the second round count its own save.
TEST_F(ResultsTest, WinRaisesTheLevelByOneAndSavesAtOnce) {
  for (int arrival = 1; arrival <= 2; ++arrival) {
    ClearTrace();
    Arrive("Win");
    EXPECT_EQ(StaticS::_LevelPlayer, arrival);
    EXPECT_EQ(Count("save"), 1);
    StepSeconds(4.9f);
    EXPECT_EQ(StaticS::_LevelPlayer, arrival);
    EXPECT_EQ(Count("save"), 1);
  }
}

TEST_F(ResultsTest, WinShowsGainAndPlayTimeWhenThePanelAppears) {
  NewScene("Game");  // the process started earlier: the save is already loaded
  // Gain is money now less money at the start: 50 - 80 = -30. The plus sign is put in front
  // whatever the sign, hence "+-30" below.
  LevelResults::_StartMoney = 80;
  StaticS::_Money = 50;  // money was spent in the level
  LevelResults::_TimeGame = 75;
  Arrive("Win");
  auto* ctl = scene().FindObjectOfType<ControllerSceneWin>();
  ASSERT_NE(ctl, nullptr);
  EXPECT_EQ(ctl->_CoinsValue->GetText(), "+-30");
  EXPECT_EQ(ctl->_TimeGameValue->GetText(), FFunc::__TimeFormatter(75, false));
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(Panel()->ActiveSelf());
  EXPECT_TRUE(dw::Input::CursorVisible());
  EXPECT_TRUE(CanvasControll::_showCursorAlways);
  StepSeconds(4.9f);
  EXPECT_FALSE(Panel()->ActiveSelf());
  StepSeconds(0.15f);
  EXPECT_TRUE(Panel()->ActiveSelf());
  ctl->_ClickOk();
  // The click only starts a wait of about two seconds; the request for "Main" is there once it has
  // passed.
  StepSeconds(2.05f);
  EXPECT_EQ(dw::SceneManager::Requested(), "Main");
}

// With the frame run by Arrive, the checks fall at about 1.92, 2.07, 4.97 and 5.07 s, either side
// of the save and of the panel. Unlike Win, the level stays at 0.
TEST_F(ResultsTest, GameOverSavesAtTwoSecondsAndShowsThePanelAtFive) {
  Arrive("GameOver");
  EXPECT_FALSE(Panel()->ActiveSelf());
  StepSeconds(1.9f);
  EXPECT_EQ(Count("save"), 0);
  StepSeconds(0.15f);
  EXPECT_EQ(Count("save"), 1);
  StepSeconds(2.9f);
  EXPECT_FALSE(Panel()->ActiveSelf());
  StepSeconds(0.1f);
  EXPECT_TRUE(Panel()->ActiveSelf());
  EXPECT_EQ(StaticS::_LevelPlayer, 0);
}

TEST_F(ResultsTest, ResultLabelsComeFromTheStringTable) {
  struct Case {
    const char* scene;
    std::vector<int> ids;
  };
  for (const Case& c : {Case{"Win", {17, 24, 12}}, Case{"GameOver", {10, 12}}}) {
    SCOPED_TRACE(c.scene);
    Arrive(c.scene);
    StepSeconds(5.1f);  // the labels are filled when the panel's objects start
    std::vector<std::string> labels;
    for (dw::Text* t : Panel()->GetComponentsInChildren<dw::Text>(true)) labels.push_back(t->text);
    // Looks for each text anywhere among the labels, so their order and any extra labels do not
    // matter.
    for (int id : c.ids) EXPECT_NE(std::find(labels.begin(), labels.end(), TranslateTex::Text(id)), labels.end()) << id;
  }
}

// The frame loop from the Win scene, as the headless game runs it with --trace.
TEST_F(ResultsTest, WinRunTracesTheSaveAndThePanel) {
  dw::LoopOptions options;
  options.startScene = "Win";
  // Six seconds leave room for the panel, which shows at five.
  options.maxSeconds = 6;
  dw::FrameLoop loop(options);
  EXPECT_EQ(loop.Run(), 0);
  EXPECT_EQ(Count("scene", "Win"), 1);
  EXPECT_EQ(Count("save"), 1);
  EXPECT_EQ(Count("window", "hide Win panel"), 1);
  EXPECT_EQ(Count("window", "show Win panel"), 1);
}

}  // namespace
}  // namespace duskwell::test
