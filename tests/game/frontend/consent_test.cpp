/*
 * Plays the consent question in scene Policy and checks what an answer does to the screen, the
 * save and the run trace. Each test starts a scene, runs frames of game time and reads the outcome
 * from Policy's static value, from SavedInt and from TraceTimes. In that static value and in the
 * save, -1 means unanswered, 0 yes and 1 no. Restart marks the border between two processes: it
 * clears the trace and the static answer but keeps the save.
 */
#include "frontend_fixture.h"
#include "engine/ui/text.h"
#include "game/core/Personal.h"

namespace duskwell::test {
namespace {

using ConsentTest = FrontendTest;

TEST_F(ConsentTest, FirstStartWithEmptySaveStopsOnTheQuestion) {
  Start("Policy");
  // Three times the 2 s after which an answered start moves on, so a question that let itself pass
  // would leave a "scene Main" line in the trace.
  RunSeconds(6);
  EXPECT_EQ(SceneName(), "Policy");
  EXPECT_TRUE(TraceTimes("scene Main").empty()) << Trace();
  EXPECT_EQ(Policy::_Policy, -1);
  EXPECT_TRUE(FrontendServices::screenNeverSleeps);
  EXPECT_EQ(ActiveScene().Find("LoadADS"), nullptr) << "no loading screen while the question is up";

  // Only the phone panel shows, with the English texts naming the product.
  ASSERT_NE(Find("PanelAndroid"), nullptr);
  EXPECT_EQ(Find("PanelWebGL"), nullptr);
  auto* policy = ActiveScene().FindObjectOfType<Policy>();
  ASSERT_NE(policy, nullptr);
  EXPECT_EQ(policy->_Title->GetText(), "Data protection in the game \"Duskwell\"");
  EXPECT_EQ(policy->_Desc->GetText(), "Can we continue to use your data to tailor ads for you?");
  EXPECT_EQ(policy->_Link->GetText(),
            "Link to detailed information about data collection and information storage in the game \"Duskwell\"");
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(ConsentTest, TheTextsStayEnglishInAnyLanguage) {
  StaticS::_Language = "Japanese";
  Start("Policy");
  RunSeconds(0.5f);
  auto* policy = ActiveScene().FindObjectOfType<Policy>();
  ASSERT_NE(policy, nullptr);
  EXPECT_EQ(policy->_Desc->GetText(), "Can we continue to use your data to tailor ads for you?");
}

// Each answer is saved at once, leads to the main menu 2 s later, and from then on every start
// passes the question by, showing only the loading screen.
TEST_F(ConsentTest, AnswerIsSavedAndLaterStartsPassThrough) {
  const struct {
    const char* button;
    int saved;
  } kAnswers[] = {{"ButtonYes", 0}, {"ButtonNo", 1}};
  for (const auto& answer : kAnswers) {
    SCOPED_TRACE(answer.button);
    // The previous round's answer would let this start pass the question by. The folder goes
    // before Restart, which also drops the values held in memory.
    std::filesystem::remove_all(root_ / "save");
    Restart();
    Start("Policy");
    RunSeconds(1);
    Tap(answer.button);  // through layout and hit testing: the button is reachable on screen
    const float pressedAt = dw::Time::time;
    EXPECT_EQ(Policy::_Policy, answer.saved);
    // SavedInt reads the file afresh, and -99 matches no stored value, so a missing key cannot
    // look like an answer.
    EXPECT_EQ(SavedInt(Policy::kSaveKey, -99), answer.saved) << "saved before the scene changes";
    ASSERT_NE(ActiveScene().Find("LoadADS"), nullptr) << "the loading screen covers the wait";
    RunSeconds(2.5f);
    const std::vector<float> mainAt = TraceTimes("scene Main");
    ASSERT_EQ(mainAt.size(), 1u) << Trace();
    EXPECT_NEAR(mainAt[0] - pressedAt, 2.0f, 2 * kFrame);

    for (int start = 0; start < 2; ++start) {
      Restart();
      Start("Policy");
      RunSeconds(3);
      const std::vector<float> passAt = TraceTimes("scene Main");
      ASSERT_EQ(passAt.size(), 1u) << Trace();
      // No press to subtract here: the time is measured from the start of the new process.
      EXPECT_NEAR(passAt[0], 2.0f, 2 * kFrame);
      EXPECT_EQ(Policy::_Policy, answer.saved);
    }
  }
}

TEST_F(ConsentTest, LinkOpensThePrivacyPageAndTheScreenStays) {
  Start("Policy");
  RunSeconds(0.5f);
  Tap("LinkToWeb");
  ASSERT_EQ(urls_, std::vector<std::string>{Personal::_linkPolicy});
  RunSeconds(3);
  EXPECT_EQ(SceneName(), "Policy");
  EXPECT_EQ(SavedInt(Policy::kSaveKey, -99), -99) << "following the link answers nothing";
}

TEST_F(ConsentTest, MenuButtonAsksTheQuestionAgain) {
  SPlayerPrefs::SetInt(Policy::kSaveKey, 1);
  Start("Main");
  RunSeconds(4.1f);
  Click("ButtonPolicy");
  EXPECT_EQ(Policy::_Policy, -1);
  EXPECT_EQ(SavedInt(Policy::kSaveKey, -99), -1);
  RunSeconds(2.1f);
  EXPECT_EQ(SceneName(), "Policy");
  // Longer than the 2 s pass-through, which a saved 0 or 1 would have triggered by now.
  RunSeconds(5);
  EXPECT_EQ(SceneName(), "Policy") << "asked again, not passed through";
}

}  // namespace
}  // namespace duskwell::test
