/*
 * Checks which enter and exit notices trigger colliders send, to whom and when. Recorders on the
 * objects involved write "+Name" and "-Name", and the tests compare these logs after stepping the
 * scene. Enters appear during a step, while a collider that is switched off or flushed after
 * Destroy sends its exit without waiting for one. Comparing whole logs also catches repeated
 * notices and wrong order.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace {

using dw::Vec3;
using dwtest::TriggerRecorder;
using Log = std::vector<std::string>;

class TriggerTest : public dwtest::PhysicsScene {
 protected:
  // A static trigger zone on the floor with a recorder.
  TriggerRecorder* Zone(const std::string& name, const Vec3& center, const Vec3& size) {
    dw::SceneObject* o = Box(name, center, size, true);
    return o->AddComponent<TriggerRecorder>();
  }
};

TEST_F(TriggerTest, WalkingThroughAZoneEntersAndLeavesOnceOnBothSides) {
  Floor();
  // The zone covers z 4 to 6. With a radius of 0.4 the player touches it from about z = 3.6 to
  // 6.4.
  auto* zone = Zone("Zone", {0, 1.05f, 5}, {4, 2, 2});
  auto* player = Character({0, 0.1f, 0});
  auto* heard = player->Object().AddComponent<TriggerRecorder>();
  Walk(*player, {0, 0, 3}, 1);
  // One second at 3 m/s ends at z = 3, with the capsule's front at 3.4.
  EXPECT_EQ(zone->log, Log{}) << "not there yet";
  Walk(*player, {0, 0, 3}, 1.2f);
  EXPECT_EQ(zone->Count("+Player"), 1);
  Walk(*player, {0, 0, 3}, 2);
  EXPECT_EQ(zone->Count("+Player"), 1);
  EXPECT_EQ(zone->Count("-Player"), 1);
  EXPECT_EQ(heard->Count("+Zone"), 1);
  EXPECT_EQ(heard->Count("-Zone"), 1);
}

TEST_F(TriggerTest, PairsNeedATriggerOnAtLeastOneSide) {
  struct Case {
    bool aTrigger, bTrigger;
    bool reported;
  };
  // Neither box has a body, so a trigger is reported between two static colliders as well. The
  // boxes are 1 m wide and 0.5 m apart, so they overlap in every case.
  for (const Case& k : {Case{true, false, true}, Case{false, true, true}, Case{true, true, true}, Case{false, false, false}}) {
    SCOPED_TRACE(std::to_string(k.aTrigger) + std::to_string(k.bTrigger));
    dw::SceneObject* a = Box("A", {0, 0, 0}, {1, 1, 1}, k.aTrigger);
    dw::SceneObject* b = Box("B", {0.5f, 0, 0}, {1, 1, 1}, k.bTrigger);
    auto* ra = a->AddComponent<TriggerRecorder>();
    auto* rb = b->AddComponent<TriggerRecorder>();
    Step(3);
    // Three steps and a single entry: a pair that keeps touching is not reported again.
    EXPECT_EQ(ra->log, k.reported ? Log{"+B"} : Log{});
    EXPECT_EQ(rb->log, k.reported ? Log{"+A"} : Log{});
    scene.Destroy(a);
    scene.Destroy(b);
    scene.FlushDestroyed();
  }
}

// Pairs of static colliders are not tested again while no static collider changes: they must
// still hold, and end or begin as soon as one of them moves, joins or leaves.
TEST_F(TriggerTest, StaticPairsStandUntilAStaticPieceMovesJoinsOrLeaves) {
  auto* zone = Zone("Zone", {0, 0, 0}, {2, 2, 2});
  // Covers x 0.3 to 1.3 and so reaches into the zone, which ends at x = 1. Moved to x = 5 it is
  // well clear.
  dw::SceneObject* wall = Box("Wall", {0.8f, 0, 0}, {1, 2, 2});
  Step(5);
  EXPECT_EQ(zone->log, Log{"+Wall"});
  Step(30);
  EXPECT_EQ(zone->log, Log{"+Wall"}) << "held without a retest";

  wall->GetTransform().SetPosition({5, 0, 0});
  Step(2);
  EXPECT_EQ(zone->log, (Log{"+Wall", "-Wall"}));

  // A new static piece must be tested against the zone although neither the zone nor the wall has
  // changed.
  dw::SceneObject* post = Box("Post", {-0.5f, 0, 0}, {0.2f, 2, 0.2f});
  Step(2);
  EXPECT_EQ(zone->log, (Log{"+Wall", "-Wall", "+Post"}));
  wall->GetTransform().SetPosition({0.8f, 0, 0});
  Step(2);
  EXPECT_EQ(zone->log, (Log{"+Wall", "-Wall", "+Post", "+Wall"}));

  scene.Destroy(post);
  scene.FlushDestroyed();
  Step(2);
  EXPECT_EQ(zone->log, (Log{"+Wall", "-Wall", "+Post", "+Wall", "-Post"}));
  Character({-0.3f, -0.9f, 0.5f}, "Player", 0.3f, 1.2f);  // what can move is tested every step
  Step(2);
  EXPECT_EQ(zone->Count("+Player"), 1);
  // The wall came back and stays inside, so its one exit is still the earlier one; the post's
  // removal must not end its pair.
  EXPECT_EQ(zone->Count("-Wall"), 1);
}

TEST_F(TriggerTest, LeavingTheWorldSendsExitAndComingBackEntersAgain) {
  // Ways a collider leaves and returns: component switch, object activity, parent activity.
  struct Case {
    const char* name;
    // Both callbacks take the object and the collider, so that one signature serves all three
    // ways; each case uses the one it needs.
    void (*leave)(dw::SceneObject& probe, dw::Collider& c);
    void (*back)(dw::SceneObject& probe, dw::Collider& c);
  };
  const Case cases[] = {
      {"component", [](dw::SceneObject&, dw::Collider& c) { c.SetEnabled(false); },
       [](dw::SceneObject&, dw::Collider& c) { c.SetEnabled(true); }},
      {"object", [](dw::SceneObject& o, dw::Collider&) { o.SetActive(false); },
       [](dw::SceneObject& o, dw::Collider&) { o.SetActive(true); }},
      {"parent", [](dw::SceneObject& o, dw::Collider&) { o.GetTransform().Parent()->Object().SetActive(false); },
       [](dw::SceneObject& o, dw::Collider&) { o.GetTransform().Parent()->Object().SetActive(true); }},
  };
  Floor();
  auto* wall = Block("Wall", {2, 0, -1}, {3, 2, 1})->AddComponent<TriggerRecorder>();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A camera-like probe: a trigger sphere on a child object, touching the wall.
    dw::SceneObject* rig = scene.CreateObject("Rig");
    // A child of the rig, so that the "parent" case can switch it off from above and the rig's own
    // recorder can show that notices do not travel up.
    dw::SceneObject* probe = scene.CreateObject("Probe", &rig->GetTransform());
    // With radius 0.3 the sphere reaches x = 2.1, just into the wall that starts at 2.
    probe->GetTransform().SetPosition({1.8f, 1, 0});
    auto* sphere = probe->AddComponent<dw::SphereCollider>();
    sphere->radius = 0.3f;
    sphere->isTrigger = true;
    auto* heard = rig->AddComponent<TriggerRecorder>();
    auto* own = probe->AddComponent<TriggerRecorder>();
    // The wall outlives each round, and the last probe's entries are still in its log.
    wall->log.clear();
    Step(2);
    EXPECT_EQ(own->log, (Log{"+Wall"}));
    EXPECT_EQ(heard->log, Log{}) << "the parent is not told";
    k.leave(*probe, *sphere);
    // No step has run since the collider left, so the exit must come from the switch itself and
    // not from the next overlap test.
    EXPECT_EQ(wall->log, (Log{"+Probe", "-Probe"})) << "exit at once";
    Step(3);
    EXPECT_EQ(wall->log, (Log{"+Probe", "-Probe"})) << "no enter while away";
    k.back(*probe, *sphere);
    Step();
    EXPECT_EQ(wall->log, (Log{"+Probe", "-Probe", "+Probe"}));
    if (std::string(k.name) == "component") {
      EXPECT_EQ(own->log, (Log{"+Wall", "-Wall", "+Wall"}));
    } else {
      // The recorder sits on the probe, which was inactive when the exit went out, so it logs two
      // enters in a row. In the "component" case only the collider was off and the exit is heard.
      EXPECT_EQ(own->log, (Log{"+Wall", "+Wall"})) << "an inactive object hears nothing";
    }
    scene.Destroy(rig);
    scene.FlushDestroyed();
    EXPECT_EQ(wall->log.back(), "-Probe") << "destroyed colliders send exit";
  }
}

TEST_F(TriggerTest, DestroyedColliderSendsExitOnce) {
  auto* zone = Zone("Zone", {0, 0, 0}, {2, 2, 2});
  dw::SceneObject* crate = Box("Crate", {0.5f, 0, 0}, {1, 1, 1});
  Step();
  scene.Destroy(crate);
  Step();  // destruction waits for the end of the frame
  EXPECT_EQ(zone->log, (Log{"+Crate"}));
  scene.FlushDestroyed();
  // Two more steps make sure that the exit sent by the flush is not repeated.
  Step(2);
  EXPECT_EQ(zone->log, (Log{"+Crate", "-Crate"}));
}

// Switches itself off as soon as something enters, like a one-shot pickup.
class OneShot : public dw::Component {
 public:
  // Has to be set before the first step: the handler uses it without a null check.
  dw::Collider* own = nullptr;
  int enters = 0;
  void OnTriggerEnter(dw::Collider&) override {
    ++enters;
    // Runs while the step is still handing out enters, so the collider leaves the world in the
    // middle of that work.
    own->SetEnabled(false);
  }
};

TEST_F(TriggerTest, HandlerThatSwitchesATriggerOffLeavesNoHalfPairs) {
  // Two walkers enter in the same step; the first enter turns the pickup off.
  dw::SceneObject* pickup = Box("Pickup", {0, 0, 0}, {2, 2, 2}, true);
  auto* shot = pickup->AddComponent<OneShot>();
  shot->own = pickup->GetComponent<dw::BoxCollider>();
  // The walkers stand on opposite sides inside the pickup and do not touch each other, so the
  // pickup is their only partner.
  auto* first = Box("First", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<TriggerRecorder>();
  auto* second = Box("Second", {-0.5f, 0, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<TriggerRecorder>();
  Step(3);
  EXPECT_EQ(shot->enters, 1);
  // Whoever heard an enter also hears the exit; nobody hears an exit without an enter.
  for (auto* r : {first, second}) {
    SCOPED_TRACE(r->Object().Name());
    // One walker has one enter and one exit and the other may have none. Comparing the counts
    // holds whichever is served first.
    EXPECT_EQ(r->Count("+Pickup"), r->Count("-Pickup"));
  }
}

TEST_F(TriggerTest, FallingBodyEntersAndItsObjectHearsIt) {
  Floor();
  // The zone spans y 0.75 to 1.25. The crate's half size is 0.2, so it enters below y = 1.45,
  // leaves below 0.55 and rests at 0.2, clear of the zone.
  auto* zone = Zone("Zone", {0, 1, 0}, {2, 0.5f, 2});
  dw::SceneObject* crate = Box("Crate", {0, 3, 0}, {0.4f, 0.4f, 0.4f});
  crate->AddComponent<dw::Rigidbody>();
  auto* heard = crate->AddComponent<TriggerRecorder>();
  Step(100);
  EXPECT_EQ(zone->log, (Log{"+Crate", "-Crate"}));
  EXPECT_EQ(heard->log, (Log{"+Zone", "-Zone"}));
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.2f, 0.03f);
}

TEST_F(TriggerTest, TriggerCanBecomeSolidAtRunTime) {
  // A walk-through barrier turned solid: the walker stops at it from then on.
  Floor();
  dw::SceneObject* barrier = Box("Barrier", {0, 1, 3}, {4, 2, 0.2f}, true);
  auto* c = Character({0, 0.1f, 0});
  Walk(*c, {0, 0, 3}, 1.6f);
  // 1.6 s at 3 m/s leads to about z = 4.8, beyond the barrier at 2.9 to 3.1.
  EXPECT_GT(Feet(*c).z, 3.5f) << "walks through a trigger";
  barrier->GetComponent<dw::BoxCollider>()->isTrigger = false;
  Walk(*c, {0, 0, -3}, 1.6f);
  // The way back would end near z = 0. The solid barrier's far face at 3.1 holds the walker's
  // centre one radius away, at 3.5.
  EXPECT_GT(Feet(*c).z, 3.1f + c->radius - 1e-3f);
}

}  // namespace
