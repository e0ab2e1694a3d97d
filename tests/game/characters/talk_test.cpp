// Staged dialogues and talking characters: line timing and sides, the frozen player and the
// dialogue camera, the death rule, one monologue speaker at a time, voice lines once.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "game/characters/TalkingCharacters.h"
#include "game/characters/dialogs/Dialogs.h"
#include "game/core/MessageHooks.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/player/FPSController.h"
#include "level_fixture.h"

namespace chartest {
namespace {

using namespace duskwell;

// One recorded line. For dialogue lines, at counts from the last Enter; labels store the absolute
// time and leave left and seconds at fixed values.
struct Shown {
  float at;
  bool left;
  std::string text;
  float seconds;
};

// Replaces the message hooks with recorders, so that tests can check what would be shown, when and
// on which side.
class TalkTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    saved_ = MessageHooks::Get();
    MessageHooks::Get().dialog = [this](const char* path, const std::string& text, float seconds) {
      // The side is read from the path: one containing "Left" counts as left, anything else as
      // right.
      lines_.push_back({dw::Time::time - start_, std::string(path).find("Left") != std::string::npos, text, seconds});
    };
    MessageHooks::Get().message3D = [this](dw::SceneObject*, dw::Transform* parent, const dw::Vec3&,
                                           const std::string& text, float) {
      // Returns a real scene object, so the speaker has something to hold and remove; one test
      // checks that it vanishes.
      dw::SceneObject* o = scene_.CreateObject("Line", parent);
      labels_.push_back({dw::Time::time, false, text, 0});
      return o;
    };
    player_ = AddPlayer({0, 0, 4});
    // Dialogues switch the character controller off and on, so the player needs one even if its
    // start-up did not create it.
    if (!player_->m_CharacterController)
      player_->m_CharacterController = playerObject_->AddComponent<dw::CharacterController>();
  }
  void TearDown() override {
    // The recorders capture this, so they have to be gone before the fixture is. The static
    // dialogue flag is cleared as well, because a test may stop in the middle of a dialogue.
    MessageHooks::Get() = saved_;
    Dialogs::_isShowDialog = false;
    LevelTest::TearDown();
  }
  // Creates a dialogue with its camera and player spots, then steps one frame so that it has
  // started before Enter is called.
  template <class D>
  D* AddDialog() {
    dw::SceneObject* o = scene_.CreateObject("Dialog");
    auto* d = o->AddComponent<D>();
    d->_CameraPosition = scene_.CreateObject("CameraSpot");
    d->_CameraPosition->GetTransform().SetPosition({2, 1.6f, 6});
    d->_PlayerPosition = scene_.CreateObject("PlayerSpot");
    d->_PlayerPosition->GetTransform().SetPosition({-1, 0, 5});
    StepFrame();
    return d;
  }
  // Calls the trigger handler directly instead of walking the player in. start_ is taken first, so
  // a line shown at once is recorded at 0.
  void Enter(Dialogs& d) {
    start_ = dw::Time::time;
    d.OnTriggerEnter(*playerObject_->GetComponent<dw::CapsuleCollider>());
  }
  MessageHooks saved_;
  FPSController* player_ = nullptr;
  std::vector<Shown> lines_, labels_;
  float start_ = 0;
};

TEST_F(TalkTest, AnyDialogShowsLinesRightLeftRightAndEndsAfterTheLast) {
  auto* d = AddDialog<AnyDialog>();
  d->translateDialogs = {2, 3, 5};
  Enter(*d);
  EXPECT_TRUE(Dialogs::_isShowDialog);
  EXPECT_FALSE(player_->_Looking);
  EXPECT_FALSE(player_->m_CharacterController->Enabled());
  EXPECT_LT(glm::distance(player_->GetTransform().Position(), dw::Vec3(-1, 0, 5)), 0.01f);
  ASSERT_TRUE(d->_CameraDialog);
  Enter(*d);  // a second entry while running is ignored
  // Three lines of 3 s each start at 0, 3 and 6 and end at 9. Stopping at 8.9 s finds the dialogue
  // still active, and the next 0.2 s carries it past the end.
  Step(8.9f);
  ASSERT_EQ(lines_.size(), 3u);
  const Shown want[] = {{0, false, Translate::Text(2), 3}, {3, true, Translate::Text(3), 3}, {6, false, Translate::Text(5), 3}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(lines_[i].at, want[i].at, 0.05f) << i;
    EXPECT_EQ(lines_[i].left, want[i].left) << i;
    EXPECT_EQ(lines_[i].text, want[i].text) << i;
    EXPECT_FLOAT_EQ(lines_[i].seconds, want[i].seconds) << i;
  }
  EXPECT_TRUE(d->Object().ActiveSelf());
  Step(0.2f);
  EXPECT_FALSE(d->Object().ActiveSelf()) << "ended at 9 s and switched itself off";
  EXPECT_FALSE(Dialogs::_isShowDialog);
  EXPECT_TRUE(player_->_Looking);
  EXPECT_TRUE(player_->m_CharacterController->Enabled());
  EXPECT_FALSE(d->_CameraDialog);
}

// _StateDialog is 0 when ready, 1 while running and 2 after a death has cut it short. It returns
// to 0 once the player is "normal" again, so the dialogue can be entered anew.
TEST_F(TalkTest, DeathUndoesAnAnyDialogWhichRunsAgainOnceThePlayerIsBack) {
  auto* d = AddDialog<AnyDialog>();
  d->translateDialogs = {2, 3, 5};
  StaticS::_StatePlayer = "dead";
  Enter(*d);
  EXPECT_EQ(d->_StateDialog, 0) << "no dialogue for the dead";
  StaticS::_StatePlayer = "normal";
  Enter(*d);
  Step(1);
  StaticS::_StatePlayer = "dead";
  StepFrame();
  EXPECT_EQ(d->_StateDialog, 2);
  EXPECT_FALSE(d->_CameraDialog);
  EXPECT_FALSE(Dialogs::_isShowDialog);
  EXPECT_TRUE(player_->_Looking);
  // Long enough for the lines due at 3 s and 6 s to have appeared if they had not been stopped.
  Step(9);
  EXPECT_EQ(lines_.size(), 1u) << "pending lines were stopped";
  EXPECT_TRUE(d->Object().ActiveSelf()) << "stays to run again";
  StaticS::_StatePlayer = "normal";
  StepFrame();
  EXPECT_EQ(d->_StateDialog, 0);
}

TEST_F(TalkTest, FixedDialoguesAndTheTaskTheyNeed) {
  struct Case {
    bool trader;
    int task;
    bool runs;
  } cases[] = {{true, 0, true}, {true, 1, false}, {true, -1, false}, {false, 0, true}, {false, 3, true}, {false, -1, false}};
  // The trader runs with task 0 only, while the other dialogue accepts both 0 and 3; neither runs
  // at -1. A refused dialogue must stay active, whereas one that ran has switched itself off by
  // 16.1 s.
  for (const Case& c : cases) {
    StaticS::_TaskCurrentID = c.task;
    // The cast gives both branches a common type, since pointers to two sibling classes do not
    // convert to each other.
    Dialogs* d = c.trader ? static_cast<Dialogs*>(AddDialog<TraderJames>()) : AddDialog<Noobasik>();
    lines_.clear();
    Enter(*d);
    EXPECT_EQ(d->_StateDialog == 1, c.runs) << c.trader << " task " << c.task;
    Step(c.runs ? 16.1f : 0.1f);
    EXPECT_EQ(d->Object().ActiveSelf(), !c.runs);
    EXPECT_FALSE(Dialogs::_isShowDialog);
    if (!c.runs) continue;
    std::string sides;
    for (const Shown& s : lines_) sides += s.left ? 'L' : 'R';
    EXPECT_EQ(sides, c.trader ? "LRLR" : "RLR");
    EXPECT_EQ(lines_.back().text, Translate::Text(c.trader ? 3 : 4));
  }
}

TEST_F(TalkTest, AStartingSpeakerSilencesThePreviousOne) {
  auto add = [&](float start, std::vector<int> lines, const char* name) {
    dw::SceneObject* o = scene_.CreateObject(name);
    auto* s = o->AddComponent<OskoSay>();
    s->_timerStart = start;
    s->_idTranslate = std::move(lines);
    return o;
  };
  dw::SceneObject* first = add(2, {1, 2, 3, 4}, "First");
  dw::SceneObject* second = add(10, {5}, "Second");
  Step(1.9f);
  EXPECT_TRUE(labels_.empty());
  Step(0.3f);
  ASSERT_EQ(labels_.size(), 1u);
  EXPECT_TRUE(first->GetComponent<OskoSay>()->_StartSay);
  Step(7.5f);  // to 9.7 s: lines at 2.1, 6.1 (10.1 and 14.1 still pending)
  EXPECT_EQ(labels_.size(), 2u);
  // A handle taken before the switch turns false once the object is destroyed, which shows that
  // the visible line went too.
  dw::Handle<dw::SceneObject> firstLine = first->GetComponent<OskoSay>()->_Message;
  ASSERT_TRUE(firstLine);
  Step(0.5f);
  EXPECT_FALSE(first->GetComponent<OskoSay>()) << "stopped when the second began";
  EXPECT_FALSE(firstLine) << "its line vanished";
  // Runs to about 16.2 s, past 14.1 s, when the first speaker's last line would have been due.
  Step(6);
  ASSERT_EQ(labels_.size(), 3u) << "only the second's line came after";
  EXPECT_EQ(labels_.back().text, Translate::Text(5));
  EXPECT_TRUE(second->GetComponent<OskoSay>());
}

// The wave needs no player nearby, but the voice does: at 6 m _StateSound stays 0, and at 2 m it
// becomes 1.
TEST_F(TalkTest, TavoWavesAtOnceAndSpeaksOnce) {
  dw::SceneObject* o = scene_.CreateObject("Tavo");
  o->GetTransform().SetPosition({0, 0, 10});
  auto* tavo = o->AddComponent<Tavo>();
  StepFrame();
  EXPECT_EQ(tavo->AnimT2, "waving");
  EXPECT_EQ(tavo->_StateSound, 0);
  MovePlayer({0, 0, 8});
  StepFrame();
  EXPECT_EQ(tavo->_StateSound, 1);
  // Passing a state that is already 1 must play nothing, even though the player is still close.
  int state = 1;
  EXPECT_FALSE(PlayVoiceNearPlayer(*tavo, state, "Sounds/z_SelkaTavo/Tavo")) << "once only";
}

}  // namespace
}  // namespace chartest
