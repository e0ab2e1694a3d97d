// Guests on the test level: strollers, collectors, the guest who keeps away from the player,
// and hiding from a threat.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/animation/animator.h"
#include "engine/core/trace.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/resources/resources.h"
#include "game/characters/BotAnyWalk.h"
#include "game/characters/BotAwayFromEnemy.h"
#include "game/characters/BotHide.h"
#include "game/characters/GuestRandom.h"
#include "game/characters/BotWalkPointCollect.h"
#include "game/characters/SideStep.h"
#include "game/core/StaticS.h"
#include "game/items/Objects.h"
#include "level_fixture.h"

namespace chartest {
namespace {

using namespace duskwell;

// Builds guests from bare parts instead of prefabs: a root with an agent, a child model with an
// animator, and the behaviour under test. Many tests then write the behaviour's state directly, to
// start from the middle of its cycle.
class GuestsTest : public LevelTest {
 protected:
  template <class T>
  T* AddGuest(dw::Vec3 position, const std::string& name = "Guest") {
    // The agent is in place before the behaviour is added, and the model and speed are filled in
    // before a frame is stepped.
    dw::SceneObject* root = scene_.CreateObject(name);
    root->GetTransform().SetPosition(position);
    root->AddComponent<dw::NavMeshAgent>();
    dw::SceneObject* model = scene_.CreateObject("Model", &root->GetTransform());
    model->AddComponent<dw::Animator>()->controller = dw::Resources::Load<dw::AnimatorController>("Models/Murderer");
    auto* bot = root->AddComponent<T>();
    bot->_Model = model;
    bot->_ValueSpeed = 3;
    return bot;
  }
  dw::SceneObject* AddMarker(const std::string& name, dw::Vec3 position) {
    dw::SceneObject* o = scene_.CreateObject(name);
    o->GetTransform().SetPosition(position);
    return o;
  }
  // The kind serves as both the object's name and the item's _Name, so a search by either finds
  // it.
  Objects* AddItem(const std::string& kind, dw::Vec3 position) {
    dw::SceneObject* o = AddMarker(kind, position);
    auto* item = o->AddComponent<Objects>();
    item->_Name = kind;
    return item;
  }
  void CaptureTrace() {
    dw::Trace::Enable(true);
    // Each line is copied into a string, since a view may not outlive the call. The callback
    // points at this fixture, which is why TearDown detaches it.
    dw::Trace::SetOutput([this](std::string_view line) { trace_.emplace_back(line); });
  }
  // Counts lines, not occurrences: a line that holds the text twice adds one.
  int TraceCount(std::string_view what) const {
    int n = 0;
    for (const std::string& l : trace_) n += l.find(what) != std::string::npos;
    return n;
  }
  // The trace output is detached before the level goes, so lines written during the base teardown
  // cannot land in this fixture. It runs after tests that never captured anything too.
  void TearDown() override {
    dw::Trace::SetOutput(nullptr);
    dw::Trace::Enable(false);
    LevelTest::TearDown();
  }
  std::vector<std::string> trace_;
};

// The sign is dropped first, so -7.0004 passes as 7, while 7.3 fails as not whole and 3 fails as
// too short. The small margin absorbs rounding from the projections.
bool WholeInRange(float v) {
  const float a = std::abs(v);
  return std::abs(a - std::round(a)) < 1e-3f && a >= kSideStepMin - 1e-3f && a <= kSideStepMax + 1e-3f;
}

TEST(SideStepTest, StepsFourToNineMetresAlongTheCharactersOwnAxes) {
  dw::Scene scene("SideStep");
  dw::SceneObject* o = scene.CreateObject("Walker");
  o->GetTransform().SetPositionAndRotation({10, 0, -3}, dw::QuatFromEulerDegrees({0, 90, 0}));
  std::set<int> forwards, rights;
  for (int i = 0; i < 400; ++i) {
    // The function returns a point in the world, so the walker's own position is taken off to
    // leave the step itself.
    const dw::Vec3 d = RandomSideStep(o->GetTransform()) - dw::Vec3(10, 0, -3);
    const float f = glm::dot(d, o->GetTransform().Forward()), r = glm::dot(d, o->GetTransform().Right());
    ASSERT_TRUE(WholeInRange(f) && WholeInRange(r)) << f << " " << r;
    ASSERT_NEAR(d.y, 0, 1e-4f);
    // Rounding matters here: a projection of 6.9999 has to count as 7, and a plain cast would make
    // it 6.
    forwards.insert(static_cast<int>(std::lround(f)));
    rights.insert(static_cast<int>(std::lround(r)));
  }
  // Six lengths times two signs make 12. With 400 even draws the chance of missing one is
  // negligible.
  EXPECT_EQ(forwards.size(), 12u) << "both signs of 4..9";
  EXPECT_EQ(rights.size(), 12u);
}

// Forces 300 waits in a row by resetting the state and calling Update directly, with no game time
// in between.
TEST_F(GuestsTest, StrollerWaitsBetweenOnePointOneAndTwoSecondsIdleOrWaving) {
  auto* walker = AddGuest<BotAnyWalk>({-4, 0, 4});
  StepFrame();
  std::set<std::string> looks;
  // Both start outside the range, so the first draw replaces them.
  float lo = 10, hi = 0;
  for (int i = 0; i < 300; ++i) {
    walker->_State = 0;
    // One call may leave the state at 0, so it is repeated until a wait has been drawn.
    do walker->Update();
    while (walker->_State == 0);
    lo = std::min(lo, walker->_TimeWait);
    hi = std::max(hi, walker->_TimeWait);
    looks.insert(walker->_animation);
  }
  EXPECT_GE(lo, BotAnyWalk::kWaitMin);
  EXPECT_LE(hi, BotAnyWalk::kWaitMax);
  // The bounds above would also hold for a constant wait; these two show that the draws reach
  // close to both ends.
  EXPECT_LT(lo, 1.2f);
  EXPECT_GT(hi, 1.9f);
  EXPECT_EQ(looks, (std::set<std::string>{"idle", "waving"}));
}

TEST_F(GuestsTest, StrollerHeldInPlaceGivesUpItsPointAfterHalfASecond) {
  auto* walker = AddGuest<BotAnyWalk>({-4, 0, 4});
  ASSERT_TRUE(StepUntil([&] { return walker->_State == 1; }, 1));
  const dw::Vec3 point = walker->_PointGo;
  // Pinned as against a wall: the agent never moves it.
  walker->_NavMeshAgent->SetStopped(true);
  // Matching the remembered position to the present one makes the first comparison see no
  // movement, so the half second counts from here.
  walker->_oldPosition = walker->GetTransform().Position();
  // 0.45 s is just short of the limit and the next 0.1 s passes it.
  Step(0.45f);
  EXPECT_EQ(walker->_PointGo, point) << "still trying";
  EXPECT_EQ(walker->AnimT2, "walk");
  Step(0.1f);
  EXPECT_NE(walker->_PointGo, point) << "gave up and drew another";
  walker->_NavMeshAgent->SetStopped(false);
  ASSERT_TRUE(StepUntil([&] { return walker->_State == 1; }, 1));
  EXPECT_LT(walker->_timeZastryal, 0.1f) << "a new walk starts with a fresh count";
}

TEST_F(GuestsTest, StrollerWandersTheRoomWithoutGettingStuck) {
  auto* walker = AddGuest<BotAnyWalk>({-4, 0, 4});
  int points = 0;
  dw::Vec3 last{0};
  for (float t = 0; t < 20; t += kDt) {
    StepFrame();
    // Both actions after the condition belong to it: a new target is counted once and then
    // remembered. The state check leaves out targets not yet being walked to.
    if (walker->_State == 1 && walker->_PointGo != last) ++points, last = walker->_PointGo;
  }
  EXPECT_GE(points, 3);
  EXPECT_GT(glm::distance(walker->GetTransform().Position(), dw::Vec3(-4, 0, 4)), 0.5f);
}

// No suitcase exists in the level. The first collector passes through its wandering state 5, while
// the second stays in state 4 at its place.
TEST_F(GuestsTest, CollectorWithNothingToFetchWandersV2Stands) {
  auto* v1 = AddGuest<BotWalkPointCollect>({-4, 0, 4}, "V1");
  v1->_searchObjectName = "suitcase";
  auto* v2 = AddGuest<BotWalkPointCollectV2>({4, 0, 4}, "V2");
  v2->_searchObjectsName = {"suitcase"};
  AddMarker("FinalPoint", {0, 0, 14});
  Step(1.1f);
  EXPECT_EQ(v2->_State, 4);
  bool v1Wandered = false;
  for (float t = 0; t < 6; t += kDt) {
    StepFrame();
    // Wandering may come and go within the 6 s, so one sighting is kept for good.
    v1Wandered |= v1->_State == 5;
  }
  EXPECT_TRUE(v1Wandered);
  EXPECT_GT(glm::distance(v1->GetTransform().Position(), dw::Vec3(-4, 0, 4)), 2.0f);
  EXPECT_EQ(v2->_State, 4);
  EXPECT_EQ(v2->AnimT2, "idle");
  EXPECT_LT(glm::distance(v2->GetTransform().Position(), dw::Vec3(4, 0, 4)), 0.2f);
}

// The near guest has 2 m to go at speed 3, the far one 8 m at speed 1, so the winner is settled
// before the race starts.
TEST_F(GuestsTest, TwoCollectorsRaceForOneSuitcaseOneDeliversTheOtherRescans) {
  CaptureTrace();
  auto* near = AddGuest<BotWalkPointCollectV2>({-5, 0, 3}, "Near");
  auto* far = AddGuest<BotWalkPointCollectV2>({5, 0, 3}, "Far");
  near->_searchObjectsName = far->_searchObjectsName = {"suitcase", "parcel"};
  far->_ValueSpeed = 1;
  AddItem("suitcase", {-3, 0, 3});
  AddMarker("FinalPoint", {-6, 0, 14});
  Step(1.1f);
  // No parcel exists, so that name adds nothing, and each list holds the same single suitcase.
  ASSERT_EQ(near->_searchObjects.size(), 1u);
  ASSERT_EQ(far->_searchObjects.size(), 1u);
  ASSERT_TRUE(StepUntil([&] { return near->_ObjectInHand; }, 5)) << "the nearer one takes it";
  // An item in hand no longer counts as an item of the level, so the other guest cannot find it on
  // a rescan.
  EXPECT_EQ(scene_.FindObjectsOfType<Objects>().size(), 0u);
  ASSERT_TRUE(StepUntil([&] { return far->_State == 4; }, 3)) << "the loser rescans and finds nothing";
  EXPECT_FALSE(far->_ObjectInHand);
  // The delivery is seen through its trace line, so the capture has to be on before the guests set
  // off.
  ASSERT_TRUE(StepUntil([&] { return TraceCount("event FinalPointAction") == 1; }, 15));
  EXPECT_FALSE(near->_ObjectInHand);
  Step(1.5f);
  EXPECT_EQ(near->_State, 4) << "delivered, rescanned, nothing left";
  // The extra time covers a rescan; a second line would mean the same suitcase was delivered
  // twice.
  EXPECT_EQ(TraceCount("event FinalPointAction"), 1);
}

TEST_F(GuestsTest, ANameListedTwiceCountsTwice) {
  auto* v2 = AddGuest<BotWalkPointCollectV2>({-5, 0, 3});
  v2->_searchObjectsName = {"suitcase", "parcel", "suitcase"};
  AddItem("suitcase", {-6, 0, 14});
  AddItem("parcel", {-5, 0, 14});
  AddItem("umbrella", {-4, 0, 14});
  // Long enough for the scan but not for a pick-up: the items are 11 m away and the guest covers
  // at most 3.3 m.
  Step(1.1f);
  int suitcases = 0;
  for (auto& h : v2->_searchObjects) suitcases += h && h->_Name == "suitcase";
  // Each name in the list is searched on its own: one suitcase, one parcel and the suitcase again
  // make 3. The umbrella was not asked for.
  EXPECT_EQ(v2->_searchObjects.size(), 3u);
  EXPECT_EQ(suitcases, 2);
}

// --- Keeping away from the player --------------------------------------------------------------

class FleeTest : public GuestsTest {
 protected:
  // The bare marker takes the player's place once the guest is active, so a test can put the
  // threat anywhere and nothing moves it.
  void SetUp() override {
    GuestsTest::SetUp();
    guest = AddGuest<BotAwayFromEnemy>({0, 0, 1});
    Step(0.6f);
    ASSERT_TRUE(guest->_Activate);
    watcher = AddMarker("Watcher", {0, 0, 0});
    guest->player = watcher;
  }
  BotAwayFromEnemy* guest = nullptr;
  dw::SceneObject* watcher = nullptr;
};

// Calls the choice directly with the guest at z = 1, so distances are one less than the z values
// along that line: the point at z = 40 is 39 m away.
TEST_F(FleeTest, RunPointChoice) {
  const dw::Vec3 previous{-2, 0, 2};
  struct Case {
    const char* what;
    float minRun;
    std::vector<dw::Vec3> points;
    // The point the guest should hold after the choice; the earlier one when no candidate is far
    // enough.
    dw::Vec3 want;
  } cases[] = {
      {"39 m is not farther than 40", 40, {{0, 0, 40}}, previous},
      {"equal angles keep the earlier", 5, {{0, 0, 30}, {0, 0, 20}}, {0, 0, 30}},
      {"the smaller angle wins over an earlier one", 5, {{1.4f, 0, 12}, {0, 0, 25}}, {0, 0, 25}},
      {"closer than the minimum is skipped", 15, {{0, 0, 12}, {1.4f, 0, 20}}, {1.4f, 0, 20}},
      {"unreachable points are not candidates", 5, {kClosetInside, {-6, 0, 14}}, {-6, 0, 14}},
  };
  for (const Case& c : cases) {
    guest->minRunDistance = c.minRun;
    guest->runPointsList = c.points;
    // Put back for each row, so a choice that keeps the old point can be told from one that takes
    // a new point.
    guest->_PointGo = previous;
    guest->_State = 0;
    guest->ChooseRunPoint();
    EXPECT_EQ(guest->_State, 1) << c.what;
    EXPECT_LT(glm::distance(guest->_PointGo, c.want), 1e-3f) << c.what;
  }
  guest->runPointsList = {kClosetInside};
  guest->ChooseRunPoint();
  // Two kinds of failure differ. With reachable points that are all too near, the guest keeps its
  // old target and goes to state 1; with no reachable point at all, it stops here and waits.
  EXPECT_EQ(guest->_State, BotAwayFromEnemy::kNoRunPoint);
  guest->runPointsList = {{0, 0, 30}};
  Step(0.45f);
  EXPECT_EQ(guest->_State, BotAwayFromEnemy::kNoRunPoint) << "stands";
  Step(0.1f);
  EXPECT_NE(guest->_State, BotAwayFromEnemy::kNoRunPoint) << "retried after 0.5 s";
  // The minimum is still 5 from the last row, so the point 29 m away qualifies.
  EXPECT_EQ(guest->_PointGo, dw::Vec3(0, 0, 30));
}

// At rest the height counts: 7 m away disturbs the guest on its own floor but not from 3 m higher.
// On the way back it does not: 18.7 m along and 3 m up make about 19 m, and the guest runs.
TEST_F(FleeTest, WhoDisturbsARestingOrReturningGuest) {
  struct Case {
    const char* what;
    int state;
    dw::Vec3 player;
    bool runs;
  } cases[] = {
      {"resting, 7 m away but 3 m higher", 5, {7, 3, 1}, false},
      {"resting, 7 m away on the same floor", 5, {7, 0, 1}, true},
      {"resting, 9 m away", 5, {9, 0, 1}, false},
      {"returning, 19 m away on another floor", 4, {0, 3, 19.7f}, true},
      {"returning, 21 m away", 4, {0, 0, 22}, false},
  };
  for (const Case& c : cases) {
    // The state is written afresh for every row, so a guest set running by one row does not affect
    // the next. State 0 afterwards means it is about to choose a run point.
    guest->_State = c.state;
    guest->nearestSavePoint = {-6, 0, 14};
    watcher->GetTransform().SetPosition(c.player);
    guest->Update();
    EXPECT_EQ(guest->_State == 0, c.runs) << c.what;
  }
}

// One whole cycle: run, look around, return, rest. The point at x = -6 is just over 6 m away and
// so allowed, but it lies far off to the side, so the guest takes the one straight ahead at z =
// 39.
TEST_F(FleeTest, RunsAwayFromThePlayersViewThenReturnsToTheNearestSavePoint) {
  guest->runPointsList = {{0, 0, 39}, {-6, 0, 2}};
  guest->savePointsList = {{6, 0, 2}, {-6, 0.4f, 12}};
  guest->minRunDistance = 5;
  watcher->GetTransform().SetPositionAndRotation({0, 0, -1}, dw::QuatFromEulerDegrees({0, 0, 0}));
  guest->_State = 0;
  ASSERT_TRUE(StepUntil([&] { return guest->_State == 3; }, 20));
  StepFrame();
  EXPECT_LT(guest->GetTransform().Position().z, 39 + 1.5f);
  EXPECT_GT(guest->GetTransform().Position().z, 37);
  EXPECT_EQ(guest->AnimT2, "idle");
  // The save point lying off the mesh by 0.4 m is projected onto it.
  EXPECT_NEAR(guest->nearestSavePoint.y, 0, 0.25f);
  // From about z = 39 this save point is some 28 m away and the other some 37 m, so the nearer is
  // chosen from where the run ended.
  EXPECT_NEAR(guest->nearestSavePoint.x, -6, 0.1f);
  // Far off (any floor): the guest is now nearer its save point than the player is.
  watcher->GetTransform().SetPosition({0, 50, 30});
  ASSERT_TRUE(StepUntil([&] { return guest->_State == 5; }, 30));
  EXPECT_LT(glm::distance(guest->GetTransform().Position(), dw::Vec3(-6, 0, 12)), 1.6f);
}

TEST_F(FleeTest, PauseHoldsItAndResumesTowardItsTarget) {
  // Starts in the middle of a run. The choice is skipped, so the destination has to be handed to
  // the agent as well.
  guest->_State = 2;
  guest->_PointGo = {0, 0, 30};
  guest->_NavMeshAgent->SetDestination(guest->_PointGo);
  Step(0.5f);
  StaticS::_GamePause = true;
  // The guest gets a moment to come to a halt before its position is recorded.
  Step(0.3f);
  const dw::Vec3 held = guest->GetTransform().Position();
  Step(1);
  EXPECT_LT(glm::distance(held, guest->GetTransform().Position()), 0.3f);
  EXPECT_EQ(guest->_StatePauseBot, 1);
  StaticS::_GamePause = false;
  Step(1);
  EXPECT_EQ(guest->_StatePauseBot, 0);
  // It moves on along z without a new choice, so the target survived the pause.
  EXPECT_GT(guest->GetTransform().Position().z, held.z + 1);
}

// --- Hiding ------------------------------------------------------------------------------------

class HideTest : public GuestsTest {
 protected:
  // The threat has its tag before the frames are stepped, because the hider gathers its threats by
  // itself during these 3.1 s. At 37 m it is too far to cause a reaction yet.
  void SetUp() override {
    GuestsTest::SetUp();
    walker = AddGuest<BotAnyWalk>({0, 0, 3});
    hide = walker->Object().AddComponent<BotHide>();
    hide->_ObjectToHide = "Bots/Guests/HideBox";
    threat = AddMarker("Threat", {0, 0, 40});
    threat->SetTag("BotEnemy");
    Step(3.1f);
    ASSERT_EQ(hide->_Enemys.size(), 1u);
  }
  BotAnyWalk* walker = nullptr;
  BotHide* hide = nullptr;
  dw::SceneObject* threat = nullptr;
};

TEST_F(HideTest, ThreatBetweenTwentyAndTwentyFiveMetresMakesItStepAside) {
  // The guest strolled during set-up, so it is put back to make the distance exactly 22 m.
  walker->_TeleporteT({0, 0, 3});
  threat->GetTransform().SetPosition({0, 0, 25});  // 22 m
  // Position and axes are taken before the update, since the step is drawn from them and the guest
  // may turn afterwards.
  const dw::Vec3 from = walker->GetTransform().Position();
  const dw::Vec3 f = walker->GetTransform().Forward(), r = walker->GetTransform().Right();
  hide->Update();
  // While this flag is set the hider steers the guest and the stroller leaves it alone.
  EXPECT_TRUE(walker->_ControllBot);
  ASSERT_TRUE(hide->_State == 1 || hide->_State == 2);
  const dw::Vec3 d = hide->_PointGo - from;
  EXPECT_TRUE(WholeInRange(glm::dot(d, f)) && WholeInRange(glm::dot(d, r))) << d.x << " " << d.z;
}

TEST_F(HideTest, NearThreatHidesItInABoxUntilTheThreatLeaves) {
  threat->GetTransform().SetPosition({0, 0, 15});
  Step(0.2f);
  EXPECT_EQ(hide->_State, 1);
  ASSERT_TRUE(hide->_HideObject);
  EXPECT_FALSE(walker->_Model->ActiveInHierarchy());
  EXPECT_TRUE(walker->_ControllBot);
  const dw::Vec3 hidden = walker->GetTransform().Position();
  // The threat stays near for longer than the 2 s count-down, so the box must not open on time
  // alone.
  Step(3);
  EXPECT_LT(glm::distance(hidden, walker->GetTransform().Position()), 0.05f) << "it stays in its box";
  // Passing through 20-25 m on its way off ends the hold; the count-down then runs.
  threat->GetTransform().SetPosition({0, 0, walker->GetTransform().Position().z + 22});
  ASSERT_TRUE(StepUntil([&] { return hide->_State == 2; }, 2));
  threat->GetTransform().SetPosition({0, 0, 60});
  // 1.5 s is inside the 2 s count-down and 2.2 s is past it, so the box goes between the two
  // checks.
  Step(1.5f);
  EXPECT_TRUE(hide->_HideObject) << "the count-down runs 2 s";
  Step(0.7f);
  EXPECT_FALSE(hide->_HideObject);
  EXPECT_TRUE(walker->_Model->ActiveInHierarchy());
  // Giving the guest back takes all of these together: box gone, model visible, flag cleared and
  // the timer at its marker value.
  EXPECT_FALSE(walker->_ControllBot);
  EXPECT_FLOAT_EQ(hide->_TimerWait, BotHide::kHandedBack);
}

TEST_F(HideTest, TwoThreatsAreExaminedInTurnAndTheNearerKeepsItHidden) {
  dw::SceneObject* second = AddMarker("Second", {0, 0, 60});
  // Added straight to the list, so the test need not wait for another search by tag.
  hide->_Enemys.emplace_back(second);
  threat->GetTransform().SetPosition({0, 0, 12});
  for (int i = 0; i < 120; ++i) {
    const int before = hide->_Count;
    StepFrame();
    // With two threats the index has to change every frame. The far one's turn must not release
    // the guest that the near one keeps hidden.
    ASSERT_NE(before, hide->_Count) << "one threat per frame";
  }
  EXPECT_EQ(hide->_State, 1);
  EXPECT_TRUE(hide->_HideObject);
  scene_.Destroy(second);
  Step(0.1f);
  EXPECT_EQ(hide->_Enemys.size(), 1u) << "a destroyed threat is dropped";
}

// A guest standing at its post (BotGoTo) with a BotHide: stepped aside by a threat at 22 m, it
// goes back to its post once handed back. Where hiders step does not depend on the other guests'
// draws: two fresh hiders step alike with the shared stream drawn from between them.
TEST_F(GuestsTest, StandingHiderStepsAsideOnItsOwnDrawsThenGoesBackToItsPost) {
  dw::SceneObject* post = AddMarker("Post", {-5, 0, 3});
  auto* guest = AddGuest<BotGoTo>({-5, 0, 3});
  guest->PointGo = post;
  guest->_Animation = "idle";
  auto* hide = guest->Object().AddComponent<BotHide>();
  auto* twin = AddGuest<BotGoTo>({5, 0, 3}, "Twin");
  auto* twinHide = twin->Object().AddComponent<BotHide>();
  dw::SceneObject* threat = AddMarker("Threat", {0, 0, 60});
  threat->SetTag("BotEnemy");
  Step(3.1f);
  ASSERT_EQ(hide->_Enemys.size(), 1u);

  // Each guest is 5 m to one side of the threat, so the distance along z is the root of 484 - 25,
  // about 21.4 m, and both are exactly 22 m away.
  threat->GetTransform().SetPosition({0, 0, 3 + std::sqrt(22.0f * 22.0f - 25.0f)});  // 22 m from both
  hide->Update();
  for (int i = 0; i < 50; ++i) GuestRandom::Range(0, 10);  // the lobby's strollers drawing meanwhile
  twinHide->Update();
  // The steps are compared relative to each guest's own start, since the two stand 10 m apart.
  EXPECT_LT(glm::distance(hide->_PointGo - dw::Vec3(-5, 0, 3), twinHide->_PointGo - dw::Vec3(5, 0, 3)), 1e-3f);

  ASSERT_TRUE(StepUntil([&] { return hide->_State == 2; }, 2));
  // With the threat far off no new side step is started, so the guest can finish this one and be
  // handed back, which state -1 shows.
  threat->GetTransform().SetPosition({0, 0, 90});
  ASSERT_TRUE(StepUntil([&] { return hide->_State == -1; }, 20)) << "it reaches its side step";
  EXPECT_FALSE(guest->_ControllBot);
  EXPECT_TRUE(StepUntil([&] { return glm::distance(guest->GetTransform().Position(), post->GetTransform().Position()) < 0.5f; }, 20))
      << "back at its post";
}

}  // namespace
}  // namespace chartest
