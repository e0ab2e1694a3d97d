// The murderer on the test level: its template, patrol with waits, the sight cone and walls,
// the chase, the kill and both ends of the life-loss cycle, the start-up delay and ghost mode.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene_manager.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/resources/instantiate.h"
#include "game/characters/BlueMonster.h"
#include "game/characters/BotSounds.h"
#include "game/characters/ClassPoints.h"
#include "game/characters/Damage.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/player/CanvasControll.h"
#include "level_fixture.h"

namespace chartest {
namespace {

using duskwell::BlueMonster;
using duskwell::StaticS;

dw::Vec3 Pos(const BlueMonster* m) { return m->GetTransform().Position(); }
// Distance on the ground plane; height differences are ignored.
float Flat(dw::Vec3 a, dw::Vec3 b) { return glm::distance(dw::Vec2(a.x, a.z), dw::Vec2(b.x, b.z)); }

class MurdererTest : public LevelTest {
 protected:
  // The on-screen controls layer, which the kill hides and the life-loss cycle shows again.
  dw::SceneObject* AddControls() {
    // Returned so that a test can watch ActiveSelf change.
    dw::SceneObject* o = scene_.CreateObject("CanvasControll");
    o->AddComponent<duskwell::CanvasControll>();
    return o;
  }
};

// Pointers that are used further on are checked with ASSERT, which ends the test before a null is
// dereferenced; plain values use EXPECT, so one run reports several wrong settings.
TEST_F(MurdererTest, TemplateCarriesEverythingTheMurdererNeeds) {
  BlueMonster* m = AddMurderer({-5, 0, 4});
  ASSERT_NE(m, nullptr);
  dw::SceneObject& root = m->Object();
  EXPECT_EQ(root.Tag(), "BotEnemy");
  auto* capsule = root.GetComponent<dw::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->Layer(), dw::Layers::NameToLayer("Bots"));
  EXPECT_GT(capsule->height, 2.0f) << "a tall figure";
  ASSERT_NE(root.GetComponent<dw::NavMeshAgent>(), nullptr);
  auto* relay = root.GetComponent<duskwell::Damage>();
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->_TargetObject.Get(), &root);
  ASSERT_TRUE(m->_DeadCameraPos);
  EXPECT_TRUE(m->_DeadCameraPos->GetTransform().IsChildOf(root.GetTransform()));

  ASSERT_TRUE(m->_Model);
  auto* animator = m->_Model->GetComponent<dw::Animator>();
  ASSERT_NE(animator, nullptr);
  // The flag names double as animator state names, so a flag without a state of the same name
  // fails here.
  for (const char* flag : duskwell::Bots::kAnimationFlags) EXPECT_TRUE(animator->HasState(flag)) << flag;
  auto* sounds = m->_Model->GetComponent<duskwell::BotSounds>();
  ASSERT_NE(sounds, nullptr);
  EXPECT_TRUE(sounds->_StepSource && sounds->_StepSource->clip);
  auto* breath = root.GetComponent<dw::AudioSource>();
  ASSERT_NE(breath, nullptr);
  EXPECT_TRUE(breath->clip && breath->loop && breath->spatialBlend > 0.9f);

  dw::SceneObject* camera = dw::Instantiate(duskwell::PrefabS::Load("Bots/Enemy/CameraDead"), scene_);
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<dw::Camera>(), nullptr);
  EXPECT_NE(camera->GetComponent<dw::AudioListener>(), nullptr) << "the player's ears are off while it shows";
}

// Watches _State frame by frame: 1 is walking, 0 is waiting and 2 is chasing. A change from 1 to 0
// counts as an arrival, and the frames spent in 0 after it add up to the wait.
TEST_F(MurdererTest, PatrolsBetweenPointsAndWaitsAtEach) {
  AddPlayer(kClosetInside);  // shut away: never seen
  AddPatrolPoint({-6, 0, 2});
  AddPatrolPoint({6, 0, 2});
  AddPatrolPoint({0, 0, 34});
  BlueMonster* m = AddMurderer({-6, 0, 5});
  m->_TimePointWait = 1.5f;

  struct Arrival {
    dw::Vec3 where;
    float waited = 0;
  };
  std::vector<Arrival> arrivals;
  int lastState = -1;
  dw::Vec3 waitStart{0, 0, 0};
  for (float t = 0; t < 60; t += kDt) {
    StepFrame();
    // lastState still holds the previous frame's value here, because it is updated at the end of
    // the loop body.
    if (lastState == 1 && m->_State == 0) {
      EXPECT_LT(glm::distance(Pos(m), m->_GoPoint), BlueMonster::kPointReached);
      arrivals.push_back({m->_GoPoint});
      waitStart = Pos(m);
    }
    // The arrival frame itself is not counted, so the sum comes out slightly short of the real
    // wait. The check after the loop therefore allows two frames: 1.5 s may measure as about 1.467
    // s.
    if (m->_State == 0 && !arrivals.empty() && lastState == 0) {
      arrivals.back().waited += kDt;
      EXPECT_LT(glm::distance(Pos(m), waitStart), 0.6f) << "stands still while waiting";
      EXPECT_TRUE(m->_Model->GetComponent<dw::Animator>()->GetBool("idle"));
    }
    if (m->_State == 1 && lastState == 1) {
      EXPECT_TRUE(m->_Model->GetComponent<dw::Animator>()->GetBool("walk"));
    }
    EXPECT_NE(m->_State, 2);
    lastState = m->_State;
  }
  ASSERT_GE(arrivals.size(), 3u);
  int farApart = 0;
  // The last arrival is left out, since the 60 s may run out in the middle of its wait.
  for (size_t i = 0; i + 1 < arrivals.size(); ++i) {
    EXPECT_GE(arrivals[i].waited, m->_TimePointWait - 2 * kDt) << "arrival " << i;
    // The points lie at least 12 m apart, so more than 5 m between two arrivals means a different
    // point was chosen. With just three arrivals there are two gaps, and both must then lead
    // elsewhere.
    if (Flat(arrivals[i].where, arrivals[i + 1].where) > 5) ++farApart;
  }
  EXPECT_GE(farApart, 2) << "walks on to other points";
  EXPECT_EQ(StaticS::_Lifes, 3);
}

TEST_F(MurdererTest, SightConeAndWalls) {
  // Murderer at (-5, 0, 2) facing +Z; the sight wall spans x -3..3 at z = 8.
  struct Case {
    const char* what;
    dw::Vec3 player;
    bool seen;
  };
  // The angles follow from the offset to the murderer. {0.2, 5} is 5.2 across and 3 ahead, which
  // gives 60 degrees; {0.9, 3.05} is 5.9 across and 1.05 ahead, about 80. The line to {-1, 14}
  // reaches z = 8 at x = -3 and clips the end of the wall, while the line to {-7, 14} passes there
  // at x = -6, well clear.
  const Case cases[] = {
      {"ahead at 10 m", {-5, 0, 12}, true},
      {"2.5 m behind", {-5, 0, -0.5f + 0.1f}, false},
      {"60 degrees off at 6 m", {0.2f, 0, 5}, true},
      {"80 degrees off at 6 m", {0.9f, 0, 3.05f}, false},
      {"ahead but behind the wall", {-1, 0, 14}, false},
      {"beside the wall's end", {-7, 0, 14}, true},
  };
  AddPlayer({-5, 0, 12});
  BlueMonster* m = AddMurderer({-5, 0, 2});
  StepFrame();
  for (const Case& c : cases) {
    // Each case starts from the same pose with the timer and state cleared. Without this, a case
    // that was seen would leave state 2 and a running timer, and the next one would count as seen
    // too. The rotation is the identity, which faces +Z.
    m->_EnemySeePlayer = 0;
    m->_TeleporteT({-5, 0, 2});
    m->GetTransform().SetRotation(dw::Quat(1, 0, 0, 0));
    m->_State = -1;
    MovePlayer(c.player);
    StepFrame();
    EXPECT_EQ(m->_EnemySeePlayer > 0, c.seen) << c.what << " (angle " << m->_Angle << ")";
    EXPECT_EQ(m->_State == 2, c.seen) << c.what;
  }
  EXPECT_EQ(StaticS::_Lifes, 3);
}

// The 8 s go beyond the start-up delay, so the murderer has left state -1. With no patrol points
// it then stays in 0, and only noticing the player could change that.
TEST_F(MurdererTest, BehindAtCloseRangeIsNeitherChasedNorKilled) {
  AddPlayer({-5, 0, 0.5f});  // 2.5 m behind
  BlueMonster* m = AddMurderer({-5, 0, 3});
  Step(8);
  EXPECT_GT(m->_Angle, 70);
  EXPECT_EQ(m->_State, 0);
  EXPECT_FLOAT_EQ(m->_EnemySeePlayer, 0);
  EXPECT_EQ(StaticS::_Lifes, 3);
  EXPECT_EQ(StaticS::_StatePlayer, "normal");
}

TEST_F(MurdererTest, SeenThenHiddenIsChasedToTheCurrentPositionPastTheTimer) {
  AddPlayer({-6, 0, 12});
  BlueMonster* m = AddMurderer({-6, 0, 2});
  StepFrame();
  ASSERT_EQ(m->_State, 2);
  // The player was last seen at z = 12, so a murderer that merely walked to that spot would never
  // pass z = 30.
  MovePlayer({0, 0, 38});  // out of sight, down the corridor
  const bool caught = StepUntil([&] { return m->_State == 3; }, 30);
  ASSERT_TRUE(caught) << "state " << m->_State;
  EXPECT_GT(Pos(m).z, 30) << "followed the player into the corridor, not to where it was seen";
}

// Running out of time does not end a chase; losing the path does. The first half waits for the
// frame where the timer is spent while the state is still 2, and the second half takes the path
// away.
TEST_F(MurdererTest, ChaseGoesOnWithTheTimerRunOutAndEndsWithoutAPath) {
  AddPlayer({-6, 0, 12});
  BlueMonster* m = AddMurderer({-6, 0, 2});
  StepFrame();
  ASSERT_EQ(m->_State, 2);
  MovePlayer({0, 0, 38});
  bool timerOutStillChasing = false;
  for (float t = 0; t < 8 && !timerOutStillChasing; t += kDt) {
    StepFrame();
    timerOutStillChasing = m->_EnemySeePlayer <= 0 && m->_State == 2;
  }
  ASSERT_TRUE(timerOutStillChasing);
  // The destination is still the player's present position although the timer is spent.
  EXPECT_LT(glm::distance(m->_NavMeshAgent->destination(), dw::Vec3(0, 0, 38)), 0.5f);

  MovePlayer(kClosetInside);  // no complete path in
  StepFrame();
  EXPECT_EQ(m->_State, 0);
  EXPECT_EQ(m->AnimT2, "idle");
}

TEST_F(MurdererTest, ChaseEndsWithin2mOfAnUnseenPlayerWithoutAKill) {
  AddPlayer({-5, 0, 3.5f});  // 1.5 m behind
  BlueMonster* m = AddMurderer({-5, 0, 5});
  // Outlasts the start-up delay, so the murderer idles in state 0 before the chase is forced on
  // it.
  Step(6);
  ASSERT_EQ(m->_State, 0);
  m->_State = 2;  // chasing, timer spent
  StepFrame();
  EXPECT_EQ(m->_State, 0);
  EXPECT_EQ(StaticS::_Lifes, 3);

  // With time left on the timer the chase runs again each frame (and ends again this close).
  m->_EnemySeePlayer = 1;
  StepFrame();
  // Exactly one frame was taken off the timer: 1 - 1/60, about 0.983. Together with "walk" this
  // shows that the chase step ran before the state fell back to 0.
  EXPECT_FLOAT_EQ(m->_EnemySeePlayer, 1 - kDt);
  EXPECT_EQ(m->AnimT2, "walk");
  EXPECT_EQ(m->_State, 0);
  EXPECT_EQ(StaticS::_Lifes, 3);
}

// The player stands 2.5 m straight ahead, so a single frame is enough to see and kill. The checks
// after it cover what must happen in that same frame; the scene request follows about 4 s later.
TEST_F(MurdererTest, KillWithTheLastLifeLoadsGameOverAbout4sLater) {
  StaticS::_Lifes = 1;
  int changeLifes = 0;
  duskwell::EventManager::StartListening("changeLifes", nullptr, "count",
                                         [&](const duskwell::EventData&) { ++changeLifes; });
  AddPlayer({-5, 0, 4.5f});
  dw::SceneObject* controls = AddControls();
  BlueMonster* m = AddMurderer({-5, 0, 2});
  StepFrame();
  const float killedAt = dw::Time::time;
  EXPECT_FALSE(controls->ActiveSelf()) << "the kill hides the on-screen controls";
  EXPECT_EQ(m->_State, 3);
  EXPECT_EQ(StaticS::_Lifes, 0);
  EXPECT_EQ(changeLifes, 1);
  EXPECT_EQ(StaticS::_StatePlayer, "dead");
  // The dead player is moved from z = 4.5 to the spawn marker at z = 38 at once, while the death
  // camera stays with the murderer.
  EXPECT_LT(glm::distance(playerObject_->GetTransform().Position(), gPlayerSpawn), 0.01f);
  EXPECT_FALSE(listener_->Enabled());
  ASSERT_TRUE(m->_CameraDead);
  EXPECT_EQ(m->_CameraDead->GetTransform().Parent(), &m->GetTransform());
  EXPECT_LT(glm::distance(m->_CameraDead->GetTransform().Position(), m->_DeadCameraPos->GetTransform().Position()), 1e-3f);
  EXPECT_NE(scene_.Find("CanvasBlood"), nullptr);

  // The 6 s limit only bounds the wait; the actual delay is measured below against killedAt.
  ASSERT_TRUE(StepUntil([] { return !dw::SceneManager::Requested().empty(); }, 6));
  EXPECT_EQ(dw::SceneManager::Requested(), "GameOver");
  EXPECT_NEAR(dw::Time::time - killedAt, 4.0f, 0.1f);
  EXPECT_EQ(m->_State, 3);
  EXPECT_TRUE(m->_CameraDead) << "the death camera stays up until the scene goes";
  // With no life left, the life-loss window is never opened.
  EXPECT_TRUE(lifeMinusLog_.empty());
}

TEST_F(MurdererTest, WithLivesLeftEveryMurdererIsAtItsSpawnWhenTheWindowOpens) {
  AddPlayer({-5, 0, 12});
  dw::SceneObject* controls = AddControls();
  const dw::Vec3 spawnA{-5, 0, 2}, spawnB{5, 0, 2};
  BlueMonster* a = AddMurderer(spawnA);
  BlueMonster* b = AddMurderer(spawnB, 180);
  StepFrame();
  // This point is inside the closed closet, 11 m from B's spawn. No path leads out, so B can only
  // be back at its spawn if the life-loss cycle puts it there.
  b->_TeleporteT({5, 0, 13});  // elsewhere in the level
  ASSERT_TRUE(StepUntil([&] { return a->_State == 3; }, 10)) << "A catches the player";
  EXPECT_GT(Flat(Pos(a), spawnA), 3) << "caught away from its spawn";
  EXPECT_EQ(StaticS::_Lifes, 2);
  EXPECT_FALSE(controls->ActiveSelf());

  // A second catch while the death camera shows takes no second life.
  StaticS::_StatePlayer = "normal";
  // Two metres ahead of A with the state set back to "normal", the player would be an ordinary
  // catch. The count staying at 2 shows that a death already in progress blocks another one.
  MovePlayer(Pos(a) + a->GetTransform().Forward() * 2.0f);
  StepFrame();
  EXPECT_EQ(StaticS::_Lifes, 2);
  StaticS::_StatePlayer = "dead";

  // Positions are recorded inside the event callback, at the moment the window opens. Checking
  // only after the frame would also pass if the murderers were moved back after the event.
  std::vector<std::pair<dw::Vec3, dw::Vec3>> atOpening;
  duskwell::EventManager::StartListening("CanvasLifeMinus", nullptr, "where", [&](const duskwell::EventData&) {
    atOpening.emplace_back(Pos(a), Pos(b));
  });
  ASSERT_TRUE(StepUntil([&] { return !lifeMinusLog_.empty(); }, 3));
  StepFrame();
  // One entry means that the event fired once for one death, although there are two murderers.
  ASSERT_EQ(atOpening.size(), 1u);
  EXPECT_LT(Flat(atOpening[0].first, spawnA), 0.05f);
  EXPECT_LT(Flat(atOpening[0].second, spawnB), 0.05f);
  EXPECT_LT(Flat(Pos(a), spawnA), 0.05f);
  EXPECT_LT(Flat(Pos(b), spawnB), 0.05f);
  EXPECT_EQ(a->_State, 0);
  EXPECT_EQ(b->_State, 0);
  EXPECT_FLOAT_EQ(a->_EnemySeePlayer, 0);
  EXPECT_FALSE(a->_CameraDead);
  EXPECT_TRUE(controls->ActiveSelf()) << "shown again with the life-loss window";
  EXPECT_TRUE(listener_->Enabled());
  EXPECT_TRUE(dw::SceneManager::Requested().empty());
}

// Only the patrol waits for the start-up delay. State -1 and an empty _pointsGo show that it has
// not begun after 3 s, and then the player steps into view.
TEST_F(MurdererTest, FirstFiveSecondsNoPatrolButChaseWorks) {
  AddPlayer(kClosetInside);
  AddPatrolPoint({6, 0, 2});
  AddPatrolPoint({-6, 0, 14});
  BlueMonster* m = AddMurderer({-5, 0, 2});
  StepFrame();
  const dw::Vec3 start = Pos(m);
  Step(3);
  EXPECT_EQ(m->_State, -1);
  EXPECT_TRUE(m->_pointsGo.empty());
  EXPECT_LT(glm::distance(Pos(m), start), 0.05f);

  MovePlayer({-5, 0, 12});
  StepFrame();
  EXPECT_EQ(m->_State, 2);
  Step(1);
  EXPECT_GT(Pos(m).z, start.z + 1) << "walks after the player";
  // About 4 s have passed, so the chase above took place entirely within the delay.
  EXPECT_LT(dw::Time::time, BlueMonster::kPointsDelay);
}

// Game mode 0 switches off sight and kill but leaves the patrol running. The player is put within
// reach again and again, and states 2 and 3 must never appear.
TEST_F(MurdererTest, GhostModePatrolsForEver) {
  StaticS::_GameMode = 0;
  AddPlayer({-5, 0, 4.5f});  // in plain view, within reach
  AddPatrolPoint({-6, 0, 2});
  AddPatrolPoint({6, 0, 2});
  BlueMonster* m = AddMurderer({-5, 0, 2});
  m->_TimePointWait = 0.5f;
  int walks = 0, last = -1;
  for (float t = 0; t < 40; t += kDt) {
    StepFrame();
    // Counts entries into walking, not frames spent walking.
    if (m->_State == 1 && last != 1) ++walks;
    ASSERT_NE(m->_State, 2);
    ASSERT_NE(m->_State, 3);
    last = m->_State;
    // About every two seconds (120 frames) the player is put 2.5 m in front of the murderer, so it
    // stays exposed wherever the patrol leads.
    if (static_cast<int>(t * 60) % 120 == 0) MovePlayer(Pos(m) + m->GetTransform().Forward() * 2.5f);
  }
  EXPECT_GE(walks, 3);
  EXPECT_FLOAT_EQ(m->_EnemySeePlayer, 0);
  EXPECT_EQ(StaticS::_Lifes, 3);
}

TEST_F(MurdererTest, PauseStopsItWhereItStandsAndKeepsTheTimer) {
  AddPlayer({-6, 0, 12});
  BlueMonster* m = AddMurderer({-6, 0, 2});
  StepFrame();
  ASSERT_EQ(m->_State, 2);
  Step(0.5f);
  const float timer = m->_EnemySeePlayer;
  StaticS::_GamePause = true;
  // One frame lets the pause take effect before the resting position is read.
  StepFrame();
  const dw::Vec3 stopped = Pos(m);
  Step(1);
  EXPECT_EQ(m->_State, 0);
  EXPECT_FLOAT_EQ(m->_EnemySeePlayer, timer);
  EXPECT_LT(glm::distance(Pos(m), stopped), 0.2f);
  StaticS::_GamePause = false;
  StepFrame();
  // The kept timer and the player still in view let the chase resume on the first frame after the
  // pause.
  EXPECT_EQ(m->_State, 2);
}

}  // namespace
}  // namespace chartest
