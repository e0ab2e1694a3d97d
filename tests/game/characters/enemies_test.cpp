// Zombies, police, spawners, call zones and dead zones on the test level: hit points and the
// once-only death, the 2 m kill and the cycle after it, police modes, the spawner's ring and
// count, and both ends of a dead zone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/layers.h"
#include "engine/object/scene_manager.h"
#include "engine/physics/colliders.h"
#include "engine/resources/instantiate.h"
#include "game/characters/CallEnemyZone.h"
#include "game/characters/CopsPeaceStay.h"
#include "game/combat/Damage.h"
#include "game/characters/DeadZone.h"
#include "game/characters/SpawnerEnemys.h"
#include "game/characters/ZombieGoPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"
#include "game/ui/windows/CanvasLifeMinus.h"
#include "level_fixture.h"

namespace chartest {
namespace {

using duskwell::ChasingEnemy;
using duskwell::CopsPeaceStay;
using duskwell::StaticS;
using duskwell::ZombieGoPlayer;

// Enemies come from prefabs while zones are built by hand. A test sets fields on the components,
// steps frames, then reads the resulting state. Shots go through the hit relay rather than
// straight into the enemy, so a relay that is missing or points elsewhere shows up as a failure.
class EnemiesTest : public LevelTest {
 protected:
  // Asking for the base ChasingEnemy finds zombies and police alike; a test that needs the derived
  // members names the type. The result is null when the prefab fails to load or has no such
  // component.
  template <class T = ChasingEnemy>
  T* AddEnemy(const std::string& path, dw::Vec3 position) {
    // The scalar part comes first, as in glm, so this is the identity rotation.
    const dw::Quat none(1, 0, 0, 0);
    dw::SceneObject* o = dw::Instantiate(duskwell::PrefabS::Load(path), scene_, {.position = &position, .rotation = &none});
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<T>() : nullptr;
  }
  // A trigger box on the level with one component of type Z.
  template <class Z>
  Z* AddZone(dw::Vec3 center, dw::Vec3 size) {
    // The transform carries the centre and the collider carries only the size, so the box sits
    // around the object's own origin.
    dw::SceneObject* o = scene_.CreateObject("Zone");
    o->GetTransform().SetPosition(center);
    auto* box = o->AddComponent<dw::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return o->AddComponent<Z>();
  }
  // Shoots through the hit relay the way a weapon does; false when the relay is gone.
  static bool Shoot(ChasingEnemy* e, float damage) {
    // The relay is looked up afresh for each shot because a death can remove it; a pointer kept
    // from an earlier shot could dangle.
    auto* relay = e->Object().GetComponent<duskwell::Damage>();
    if (!relay) return false;
    relay->_SetDamage(damage);
    return true;
  }
  // Objects already marked for destruction but still listed do not count, so the result is what
  // will remain.
  int Count(const char* name) {
    int n = 0;
    for (const auto& o : scene_.Objects())
      if (o->Name() == name && !o->Destroying()) ++n;
    return n;
  }
  int moneyEvents_ = 0;
  // The listener writes into this fixture through its captured pointer, so it may fire only while
  // the test object lives.
  void CountMoneyEvents() {
    duskwell::EventManager::StartListening("changeMoney", nullptr, "count",
                                           [this](const duskwell::EventData&) { ++moneyEvents_; });
  }
};

// One fresh level per row of a table.
template <class Row>
class EnemyTable : public EnemiesTest, public ::testing::WithParamInterface<Row> {};

// Returns a copy, so a position saved before a step stays put while the object moves on.
dw::Vec3 Pos(const dw::Component* c) { return c->GetTransform().Position(); }

// Checks the wiring the other tests rely on, prefab by prefab. Every message carries the path,
// since one loop covers all three.
TEST_F(EnemiesTest, TemplatesCarryWhatTheEnemiesNeed) {
  struct Case {
    const char* path;
    bool police;
  };
  for (const Case& c : {Case{"Bots/Enemy/Zombie", false}, Case{"Bots/Enemy/ZombieHeavy", false},
                        Case{"Bots/Enemy/Police", true}}) {
    ChasingEnemy* e = AddEnemy(c.path, {-5, 0, 4});
    ASSERT_NE(e, nullptr) << c.path;
    // The enemy was fetched through its base type, so the cast is what tells an officer from a
    // zombie.
    EXPECT_EQ(dynamic_cast<CopsPeaceStay*>(e) != nullptr, c.police) << c.path;
    dw::SceneObject& root = e->Object();
    EXPECT_EQ(root.Tag(), "BotEnemy") << c.path;
    auto* capsule = root.GetComponent<dw::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr) << c.path;
    EXPECT_EQ(capsule->Layer(), dw::Layers::NameToLayer("Bots")) << c.path;
    EXPECT_NE(root.GetComponent<dw::NavMeshAgent>(), nullptr) << c.path;
    auto* relay = root.GetComponent<duskwell::Damage>();
    ASSERT_NE(relay, nullptr) << c.path;
    // A relay aimed at another object would swallow the shots, so the target must be the prefab's
    // own root.
    EXPECT_EQ(relay->_TargetObject.Get(), &root) << c.path;
    EXPECT_GT(e->_valueLifes, 0) << c.path;
    EXPECT_GT(e->_Coins, 0) << c.path;
    ASSERT_TRUE(e->_DeadCameraPos) << c.path;
    // As a child of the root the camera point moves with the enemy, so the death view is right
    // wherever the kill happens.
    EXPECT_TRUE(e->_DeadCameraPos->GetTransform().IsChildOf(root.GetTransform())) << c.path;
    ASSERT_TRUE(e->_Model) << c.path;
    auto* animator = e->_Model->GetComponent<dw::Animator>();
    ASSERT_NE(animator, nullptr) << c.path;
    for (const char* flag : {"walk", "idle", "attack", "death"}) EXPECT_TRUE(animator->HasState(flag)) << c.path << " " << flag;
    // Each enemy is removed before the next one is created at the same spot.
    scene_.Destroy(&root);
  }
}

// 3 hit points: a 2.5 shot takes 2, the next one kills; the coins come once, the death runs once.
struct DeathRow {
  const char* path;
  bool relayStays;  // the police keep showing hits on the body; the zombie's body takes none
};
using DeathTest = EnemyTable<DeathRow>;
// The first 11 characters are "Bots/Enemy/", so the test names end in "Zombie" and "Police"; gtest
// does not accept a slash in the name returned here.
INSTANTIATE_TEST_SUITE_P(Enemies, DeathTest,
                         ::testing::Values(DeathRow{"Bots/Enemy/Zombie", false}, DeathRow{"Bots/Enemy/Police", true}),
                         [](const auto& info) { return std::string(info.param.path).substr(11); });

// Hit points run 3, then 1, then -1, which is death. A third shot brings the officer to -3 and
// leaves the zombie at -1. Money goes from 10 to 15 at the death and must stay there.
TEST_P(DeathTest, DiesOnceFromShotsAndPaysOnce) {
  const DeathRow& c = GetParam();
  StaticS::_Money = 10;
  moneyEvents_ = 0;
  CountMoneyEvents();
  AddPlayer(kClosetInside);
  ChasingEnemy* e = AddEnemy(c.path, {-5, 0, 4});
  e->_valueLifes = 3;
  e->_Coins = 5;
  // The enemy needs this time to become active; the assertion below stops the test if it has not,
  // since the shots are meant for a working enemy.
  Step(1.2f);
  ASSERT_TRUE(e->_Activate);

  ASSERT_TRUE(Shoot(e, 2.5f));
  StepFrame();
  EXPECT_EQ(e->_valueLifes, 1);
  EXPECT_EQ(e->_StateBot, "norm");
  EXPECT_EQ(StaticS::_Money, 10);

  ASSERT_TRUE(Shoot(e, 2.5f));
  StepFrame();
  EXPECT_EQ(e->_StateBot, "death");
  EXPECT_EQ(e->_State, ChasingEnemy::kDying);
  EXPECT_EQ(StaticS::_Money, 15);
  EXPECT_EQ(moneyEvents_, 1);
  // The agent is gone in the very frame of the death, so code that runs for a dying enemy must not
  // count on having one.
  EXPECT_EQ(e->Object().GetComponent<dw::NavMeshAgent>(), nullptr);

  // Saved rather than written as a number, because the next check is about the change caused by a
  // shot at the body.
  const int lifesAfterDeath = e->_valueLifes;
  EXPECT_EQ(Shoot(e, 2.5f), c.relayStays) << "a relay left on the body";
  StepFrame();
  EXPECT_EQ(e->_valueLifes, c.relayStays ? lifesAfterDeath - 2 : lifesAfterDeath);
  EXPECT_EQ(e->_State, ChasingEnemy::kDying);
  EXPECT_EQ(e->AnimT2, "death");
  EXPECT_EQ(StaticS::_Money, 15) << "paid once";
  EXPECT_EQ(moneyEvents_, 1);

  // 4 s of the death clip, then 1 m down at a third of a metre per second, then gone.
  const float y0 = e->_StartPosyDeath;
  // The handle turns empty when the body is destroyed. After that the raw pointer e is dead, so
  // the closing lines use only the handle and the clock.
  const dw::Handle<dw::SceneObject> body(&e->Object());
  // The two steps straddle the end of the clip: 3.9 s is still dying, 4.1 s is already sinking.
  Step(ChasingEnemy::kDyingSeconds - 0.1f);
  EXPECT_EQ(e->_State, ChasingEnemy::kDying);
  Step(0.2f);
  EXPECT_EQ(e->_State, ChasingEnemy::kSinking);
  Step(1.5f);
  // About 0.1 s of sinking had passed before this step, so 1.6 s at a third of a metre per second
  // gives 0.53 m. The 0.05 m tolerance is worth 0.15 s.
  EXPECT_NEAR(y0 - Pos(e).y, 1.5f / 3 + 0.1f / 3, 0.05f);
  // Of the 3 s that 1 m takes, about 1.4 s are left, so 2 s is enough.
  ASSERT_TRUE(StepUntil([&] { return !body; }, 2.0f));
  // 1.2 s of start-up, 4 s of dying and 3 s of sinking make 8.2 s; the bound of 8.1 s catches a
  // body removed too early.
  EXPECT_GT(dw::Time::time, 1.2f + ChasingEnemy::kDyingSeconds + 2.9f);
}

// The kill is origin to origin, full 3D: 2.0 m kills, 2.01 m does not.
struct ReachRow {
  float distance;
  bool kills;
};
using ReachTest = EnemyTable<ReachRow>;
// Rounding keeps the two names apart: a product just under 201 would be cut to 200, and gtest
// rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Enemies, ReachTest, ::testing::Values(ReachRow{2.0f, true}, ReachRow{2.01f, false}),
                         [](const auto& info) { return "At" + std::to_string(std::lround(info.param.distance * 100)) + "cm"; });

TEST_P(ReachTest, KillsAtTwoMetresNotBeyond) {
  const ReachRow& c = GetParam();
  duskwell::FPSController* player = AddPlayer(kClosetInside);
  player->SetEnabled(false);  // it must not settle or move while measured
  ZombieGoPlayer* z = AddEnemy<ZombieGoPlayer>("Bots/Enemy/Zombie", {-4, 0, 4});
  Step(0.3f);
  z->_TeleporteT(Pos(z));
  // With the agent stopped the zombie adds no walking of its own, so the gap set below is the one
  // that gets measured.
  z->_NavMeshAgent->SetStopped(true);
  const dw::Vec3 at = Pos(z);
  // The player is placed relative to the zombie's settled position and only x differs, so the full
  // 3D distance equals the row's value whatever height the zombie stands at.
  MovePlayer(at + dw::Vec3(c.distance, 0, 0));
  StepFrame();
  EXPECT_EQ(z->_State == ChasingEnemy::kKilled, c.kills);
  // The beyond-reach row checks that nothing at all happened: no life taken, no change of player
  // state, no death camera.
  EXPECT_EQ(StaticS::_Lifes, c.kills ? 2 : 3);
  EXPECT_EQ(StaticS::_StatePlayer, c.kills ? "dead" : "normal");
  EXPECT_EQ(static_cast<bool>(z->_CameraDead), c.kills);
}

// Follows one kill to its end. The pair start 9 m apart, so the zombie has to walk about 7 m to
// come within reach.
TEST_F(EnemiesTest, AZombiesKillTakesOneLifeThenGoesWithTheWindow) {
  AddPlayer({-5, 0, 12});
  ZombieGoPlayer* z = AddEnemy<ZombieGoPlayer>("Bots/Enemy/Zombie", {-5, 0, 3});
  const dw::Handle<dw::SceneObject> body(&z->Object());
  ASSERT_TRUE(StepUntil([&] { return z->_State == ChasingEnemy::kKilled; }, 12)) << "walks up and kills";
  EXPECT_EQ(StaticS::_Lifes, 2);
  // The player is already back at the spawn marker in the frame of the kill, while the death
  // camera stays with the zombie.
  EXPECT_LT(glm::distance(playerObject_->GetTransform().Position(), gPlayerSpawn), 0.01f);
  ASSERT_TRUE(z->_CameraDead);
  EXPECT_EQ(z->_CameraDead->GetTransform().Parent(), &z->GetTransform());
  EXPECT_LT(glm::distance(z->_CameraDead->GetTransform().Position(), z->_DeadCameraPos->GetTransform().Position()), 1e-3f);
  EXPECT_NE(scene_.Find("CanvasBlood"), nullptr);
  // The attack clip starts one frame after the kill, so the animation is checked on both sides of
  // that frame.
  EXPECT_EQ(z->AnimT2, "walk");
  StepFrame();
  EXPECT_EQ(z->AnimT2, "attack");

  // The life-minus window marks the end of the death view. One frame later the zombie is gone, and
  // z must not be used from there on.
  ASSERT_TRUE(StepUntil([&] { return !lifeMinusLog_.empty(); }, 2.2f));
  EXPECT_EQ(StaticS::_StatePlayer, "normal");
  StepFrame();
  EXPECT_FALSE(body) << "the zombie leaves with its death camera";
  // The camera is a child of the zombie, so destroying the body has to take it along.
  EXPECT_EQ(Count("CameraDead"), 0);
  // Two lives remain, so no scene change may have been asked for.
  EXPECT_TRUE(dw::SceneManager::Requested().empty());
}

TEST_F(EnemiesTest, LastLifeToAnEnemyLoadsGameOver) {
  StaticS::_Lifes = 1;
  AddPlayer({-5, 0, 7});
  CopsPeaceStay* p = AddEnemy<CopsPeaceStay>("Bots/Enemy/Police", {-5, 0, 3});
  Step(1.1f);
  // Set by hand in place of an alarm zone; an officer at its post does not start hunting unless
  // called.
  p->_State = ChasingEnemy::kCalled;
  ASSERT_TRUE(StepUntil([&] { return p->_State == ChasingEnemy::kKilled; }, 6));
  const float killedAt = dw::Time::time;
  ASSERT_TRUE(StepUntil([] { return !dw::SceneManager::Requested().empty(); }, 6));
  EXPECT_EQ(dw::SceneManager::Requested(), "GameOver");
  // The clock runs from the kill, not from the start of the test, so the time spent walking does
  // not blur the 4 s.
  EXPECT_NEAR(dw::Time::time - killedAt, 4.0f, 0.1f);
  EXPECT_TRUE(lifeMinusLog_.empty());
  EXPECT_TRUE(p->_CameraDead) << "the death camera stays up until the scene goes";
}

// Another enemy's kill: hunting zombies vanish, hunting police go back to their posts.
TEST_F(EnemiesTest, PlayerKilledElsewhereSendsEnemiesAway) {
  // The player is about 27 m away, too far for either enemy to make the kill itself during the
  // test.
  AddPlayer({0, 0, 30});
  ZombieGoPlayer* z = AddEnemy<ZombieGoPlayer>("Bots/Enemy/Zombie", {-5, 0, 3});
  CopsPeaceStay* p = AddEnemy<CopsPeaceStay>("Bots/Enemy/Police", {5, 0, 3});
  const dw::Handle<dw::SceneObject> zombie(&z->Object());
  Step(1.1f);
  const dw::Vec3 post = Pos(p);
  p->_State = ChasingEnemy::kCalled;
  Step(2);
  // Even the slower police speed of 2.4 m/s covers 4.8 m in 2 s, so 2 m leaves room for getting
  // under way.
  EXPECT_GT(glm::distance(Pos(p), post), 2) << "the officer hunts";
  // Only the state is changed and nobody is killed here, which is why the lives are still 3 at the
  // end.
  StaticS::_StatePlayer = "dead";
  StepFrame();
  EXPECT_FALSE(zombie);
  EXPECT_EQ(p->_State, ChasingEnemy::kAtPost);
  // One frame is far too short to walk back more than 2 m, so the officer must have been put back
  // at its post.
  EXPECT_LT(glm::distance(Pos(p), post), 0.05f);
  Step(1);
  EXPECT_EQ(p->AnimT2, "idle");
  EXPECT_LT(glm::distance(Pos(p), post), 0.05f);
  EXPECT_EQ(StaticS::_Lifes, 3);
}

TEST_F(EnemiesTest, ZombieStandsStillWhilePaused) {
  AddPlayer({-5, 0, 14});
  ZombieGoPlayer* z = AddEnemy<ZombieGoPlayer>("Bots/Enemy/Zombie", {-5, 0, 2});
  Step(1);
  StaticS::_GamePause = true;
  // One frame lets the zombie notice the pause before its resting place is recorded.
  StepFrame();
  const dw::Vec3 stopped = Pos(z);
  Step(2);
  EXPECT_LT(glm::distance(Pos(z), stopped), 0.05f);
  StaticS::_GamePause = false;
  Step(1);
  // The player is further along z, so growing z means the walk toward the player has resumed.
  EXPECT_GT(Pos(z).z, stopped.z + 0.8f);
}

// Police posts in each game mode: called by the alarm zone, they hunt at their speed; never in
// ghost mode. Dying officers ignore the call.
struct ModeRow {
  int mode;
  float speed;  // 0: never moves
};
using PoliceModeTest = EnemyTable<ModeRow>;
INSTANTIATE_TEST_SUITE_P(Enemies, PoliceModeTest,
                         ::testing::Values(ModeRow{0, 0}, ModeRow{1, 2.4f}, ModeRow{2, 3.5f}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

// The player steps into the alarm box and out again, then the officer's distance over one second
// is compared with the row's speed.
TEST_P(PoliceModeTest, AnswerTheAlarmByGameMode) {
  const ModeRow& c = GetParam();
  StaticS::_GameMode = c.mode;
  AddPlayer({0, 0, 30});
  CopsPeaceStay* p = AddEnemy<CopsPeaceStay>("Bots/Enemy/Police", {0, 0, 18});
  CopsPeaceStay* dying = AddEnemy<CopsPeaceStay>("Bots/Enemy/Police", {-5, 0, 4});
  auto* alarm = AddZone<duskwell::CallEnemyZone>({0, 1, 34}, {3, 2, 2});
  alarm->_Bots = {p, dying};
  Step(1.2f);
  const dw::Vec3 post = Pos(p);
  if (c.mode != 0) {
    EXPECT_EQ(p->_State, ChasingEnemy::kAtPost);
  }
  // Hit points are set to zero directly, with no shot, so that this officer is dying before the
  // call goes out.
  dying->_valueLifes = 0;
  StepFrame();
  Step(1);
  EXPECT_LT(glm::distance(Pos(p), post), 0.05f) << "stays at its post until called";

  MovePlayer({0, 0, 34});
  // The player stays in the box long enough for the trigger to be noticed before moving on.
  Step(0.1f);
  MovePlayer({0, 0, 39});  // away down the corridor, so the chase lasts
  // The first second lets the officer get up to speed; only the second one is measured. At 3.5 m/s
  // it is still far short of the player at z = 39.
  Step(1);
  const dw::Vec3 from = Pos(p);
  Step(1);
  EXPECT_NEAR(glm::distance(Pos(p), from), c.speed, 0.3f);
  // In ghost mode the speed field still holds 2.4, so the officer stands still because of its
  // state and not for want of speed.
  EXPECT_EQ(p->_ValueSpeed, c.mode == 2 ? 3.5f : 2.4f);
  // In ghost mode the dying one never gets as far as dying.
  EXPECT_EQ(dying->_State, c.mode == 0 ? ChasingEnemy::kCalled : ChasingEnemy::kDying);
  if (c.mode == 0) {
    EXPECT_NE(p->_State, ChasingEnemy::kHunting);
  }
}

// Officers a and b are not in the zone's own list, so they can be reached only through
// _CallAllEnemy.
TEST_F(EnemiesTest, CallReachesEveryEnemyButTheDyingAndTheGone) {
  AddPlayer({0, 0, 30});
  CopsPeaceStay* a = AddEnemy<CopsPeaceStay>("Bots/Enemy/Police", {-5, 0, 4});
  CopsPeaceStay* b = AddEnemy<CopsPeaceStay>("Bots/Enemy/Police", {5, 0, 4});
  ZombieGoPlayer* dying = AddEnemy<ZombieGoPlayer>("Bots/Enemy/Zombie", {0, 0, 12});
  CopsPeaceStay* gone = AddEnemy<CopsPeaceStay>("Bots/Enemy/Police", {-5, 0, 12});
  auto* alarm = AddZone<duskwell::CallEnemyZone>({0, 1, 34}, {3, 2, 2});
  alarm->_CallAllEnemy = true;
  alarm->_Bots = {gone, dying};  // one destroyed before the call, one dying
  Step(1.2f);
  dying->_valueLifes = 0;
  scene_.Destroy(&gone->Object());
  // The frame completes the destruction and starts the dying before the player enters, so the call
  // meets both cases for real.
  StepFrame();
  MovePlayer({0, 0, 34});
  Step(0.1f);
  EXPECT_EQ(a->_State, ChasingEnemy::kHunting);
  EXPECT_EQ(b->_State, ChasingEnemy::kHunting);
  EXPECT_EQ(dying->_State, ChasingEnemy::kDying);
}

// _MaxCountSpawn 3 with the player inside the ring: three zombies one after another, each when
// the last has sunk away and at least 2 s after the last spawn. Outside the ring: none.
struct RingRow {
  float playerZ;  // spawner at z = 3
  int spawned;
};
using SpawnerRingTest = EnemyTable<RingRow>;
// With the spawner at z = 3 the rows stand 10 m, 2 m and 25 m away: inside the ring, too near and
// too far.
INSTANTIATE_TEST_SUITE_P(Enemies, SpawnerRingTest,
                         ::testing::Values(RingRow{13, 3}, RingRow{5, 0}, RingRow{28, 0}),
                         [](const auto& info) { return "PlayerAt" + std::to_string(std::lround(info.param.playerZ - 3)) + "m"; });

// Spawns come at roughly 2, 9 and 16 s, and the third body is gone near 23 s. Running to 30 s
// leaves time for an unwanted fourth to show.
TEST_P(SpawnerRingTest, CountsInsideTheRingOnly) {
  const RingRow& c = GetParam();
  AddPlayer({0, 0, c.playerZ});
  dw::SceneObject* o = scene_.CreateObject("Spawner");
  o->GetTransform().SetPosition({0, 0, 3});
  auto* spawner = o->AddComponent<duskwell::SpawnerEnemys>();
  spawner->_MaxCountSpawn = 3;
  spawner->_EnemyPrefab = {"Bots/Enemy/Zombie", "Bots/Enemy/ZombieHeavy"};
  std::vector<float> spawnedAt, goneAt;
  dw::Handle<dw::SceneObject> last;
  for (float t = 0; t < 30; t += kDt) {
    StepFrame();
    // Both handles are empty between a death and the next spawn, so they compare equal; only a
    // different, living enemy counts as a new spawn.
    if (last.Get() != spawner->_Enemy.Get() && spawner->_Enemy) {
      EXPECT_FALSE(last) << "a spawn while the last one is still here";
      last = spawner->_Enemy;
      spawnedAt.push_back(dw::Time::time);
      // Shot dead at once, so it never reaches the player.
      last->GetComponent<ZombieGoPlayer>()->Damage(100);
    }
    if (!goneAt.empty() && goneAt.size() == spawnedAt.size()) continue;
    if (!spawnedAt.empty() && !last && goneAt.size() < spawnedAt.size()) goneAt.push_back(dw::Time::time);
  }
  ASSERT_EQ(static_cast<int>(spawnedAt.size()), c.spawned);
  EXPECT_EQ(spawner->_CountSpawn, c.spawned);
  for (size_t i = 1; i < spawnedAt.size(); ++i) {
    EXPECT_GE(spawnedAt[i], goneAt[i - 1]);
    // 4 s of dying and 3 s of sinking make 7 s, well over the 2 s interval, so here the body sets
    // the pace.
    EXPECT_GT(spawnedAt[i] - spawnedAt[i - 1], ChasingEnemy::kDyingSeconds + 3) << "waits for the sinking";
  }
  if (!spawnedAt.empty()) {
    EXPECT_GE(spawnedAt[0], 2.0f - kDt) << "2 s after start-up";
  }
  EXPECT_EQ(StaticS::_Lifes, 3);
}

// Here the body vanishes at once, so the interval alone decides. The second spawn comes 5 s after
// the first one, which shows that the interval counts from the spawn.
TEST_F(EnemiesTest, SpawnerWaitsTheIntervalAfterAQuickDeath) {
  AddPlayer({0, 0, 13});
  dw::SceneObject* o = scene_.CreateObject("Spawner");
  o->GetTransform().SetPosition({0, 0, 3});
  auto* spawner = o->AddComponent<duskwell::SpawnerEnemys>();
  spawner->_MaxCountSpawn = 2;
  spawner->_IntervalSpawn = 5;
  spawner->_EnemyPrefab = {"Bots/Enemy/Zombie"};
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(spawner->_Enemy); }, 7));
  const float first = dw::Time::time;
  scene_.Destroy(spawner->_Enemy.Get());  // gone at once
  ASSERT_TRUE(StepUntil([&] { return spawner->_CountSpawn == 2; }, 8));
  EXPECT_NEAR(dw::Time::time - first, 5, 0.05f);
}

// A dead zone: at the spawn marker at once and paused; the window the next frame keeps the
// pause until closed. With the last life: GameOver instead of the window.
struct DeadZoneRow {
  int lifes;
  bool gameOver;
};
using DeadZoneTest = EnemyTable<DeadZoneRow>;
INSTANTIATE_TEST_SUITE_P(Enemies, DeadZoneTest, ::testing::Values(DeadZoneRow{3, false}, DeadZoneRow{1, true}),
                         [](const auto& info) { return "Lives" + std::to_string(info.param.lifes); });

TEST_P(DeadZoneTest, TakesALife) {
  const DeadZoneRow& c = GetParam();
  StaticS::_Lifes = c.lifes;
  AddPlayer({-5, 0, 4});
  auto* zone = AddZone<duskwell::DeadZone>({-5, 0.5f, 12}, {2, 1, 2});
  Step(0.2f);
  MovePlayer({-5, 0, 12});
  // Stops on the first frame of handling, because the zone can leave that state a frame later and
  // the checks below describe this moment.
  ASSERT_TRUE(StepUntil([&] { return zone->_State == duskwell::DeadZone::kHandling; }, 0.2f));
  EXPECT_EQ(StaticS::_Lifes, c.lifes - 1);
  EXPECT_EQ(StaticS::_StatePlayer, "dead");
  EXPECT_TRUE(StaticS::_GamePause);
  EXPECT_LT(glm::distance(playerObject_->GetTransform().Position(), gPlayerSpawn), 0.01f);
  StepFrame();
  auto* window = scene_.FindObjectOfType<duskwell::CanvasLifeMinus>();
  EXPECT_EQ(window != nullptr, !c.gameOver);
  if (c.gameOver) {
    ASSERT_TRUE(StepUntil([] { return !dw::SceneManager::Requested().empty(); }, 2.5f));
    EXPECT_EQ(dw::SceneManager::Requested(), "GameOver");
  } else {
    // The zone is ready again while the window is still open; the player, held at the spawn
    // marker, is no longer inside it.
    EXPECT_EQ(zone->_State, duskwell::DeadZone::kReady);
    Step(4);
    EXPECT_TRUE(StaticS::_GamePause) << "paused while the window is open";
    EXPECT_LT(glm::distance(playerObject_->GetTransform().Position(), gPlayerSpawn), 0.05f);
    window->_CloseWindow();
    StepFrame();
    EXPECT_FALSE(StaticS::_GamePause);
    EXPECT_EQ(StaticS::_StatePlayer, "normal");
    // Three lives less one: neither the long pause nor closing the window takes another.
    EXPECT_EQ(StaticS::_Lifes, 2);
    EXPECT_TRUE(dw::SceneManager::Requested().empty());
  }
}

}  // namespace
}  // namespace chartest
