/*
 * Pins down the order in which a scene calls its components and when destruction, activation and
 * queries take effect. Recorder components append each call to one shared log; a test clears that
 * log after its setup, drives the scene by whole frames or by single phases, and compares the
 * entries. Phases are run by hand where the state between them matters, for example after updates
 * but before destroyed objects are flushed. The comparisons are mostly of the full list, so an
 * extra call fails a test as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "support/frame_stepper.h"

namespace {

// Global, so that entries outlive the components and the scene that wrote them; the teardown test
// reads it after its scene is gone. SetUp empties it because it also survives from test to test.
std::vector<std::string> g_log;

// Records every entry point it receives, prefixed with its label.
class Recorder : public dw::Component {
 public:
  std::string label = "r";
  int order = 0;
  int ExecutionOrder() const override { return order; }
  void OnCreate() override { g_log.push_back(label + ".create"); }
  void Start() override { g_log.push_back(label + ".start"); }
  void Update() override { g_log.push_back(label + ".update"); }
  void LateUpdate() override { g_log.push_back(label + ".late"); }
  void FixedUpdate() override { g_log.push_back(label + ".fixed"); }
  void OnEnable() override { g_log.push_back(label + ".enable"); }
  void OnDisable() override { g_log.push_back(label + ".disable"); }
  void OnDestroy() override { g_log.push_back(label + ".destroy"); }
};

// Label and order are set after AddComponent has returned. Calls made during the add are therefore
// logged under the default "r", and the scene has to ask for ExecutionOrder() later than the add
// for the order to count.
Recorder* AddRecorder(dw::SceneObject* o, std::string label, int order = 0) {
  auto* r = o->AddComponent<Recorder>();
  r->label = std::move(label);
  r->order = order;
  return r;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    // The clock is global too; without the reset, time left over from another test would carry
    // into this one.
    dw::Time::Reset();
  }
  dw::Scene scene{"Test"};
};

TEST_F(LifecycleTest, FrameOrderIsStartFixedUpdateLate) {
  AddRecorder(scene.CreateObject("a"), "a");
  g_log.clear();  // drop create/enable from AddComponent (label set after OnCreate)
  // A frame of 0.02 s is long enough to hold one fixed step. Tests that step 0.001 s expect no
  // ".fixed" entry.
  dwtest::StepFrame(scene, 0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, StartUpComponentStartsBeforeEveryOtherEvenWhenCreatedLast) {
  AddRecorder(scene.CreateObject("x"), "x");
  AddRecorder(scene.CreateObject("y"), "y");
  // The lowest order goes first although it was created last; x and y share order 0 and keep their
  // creation order.
  AddRecorder(scene.CreateObject("startup"), "startup", -1000);
  g_log.clear();
  scene.RunStarts();
  EXPECT_EQ(g_log, (std::vector<std::string>{"startup.start", "x.start", "y.start"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringStartStartInTheSameFrame) {
  class Spawner : public dw::Component {
   public:
    // Adds to the component list while the scene is working through its starts, on the spawner's
    // own object.
    void Start() override { AddRecorder(&Object(), "child"); }
  };
  scene.CreateObject("s")->AddComponent<Spawner>();
  g_log.clear();
  dwtest::StepFrame(scene, 0.001f);
  std::vector<std::string> childEvents;
  // Finding the prefix at position 0 means the entry starts with it. This drops the create and
  // enable entries, which were logged as "r" before the label was set.
  for (const std::string& e : g_log)
    if (e.rfind("child.", 0) == 0) childEvents.push_back(e);
  EXPECT_EQ(childEvents, (std::vector<std::string>{"child.start", "child.update", "child.late"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameWithChildren) {
  dw::SceneObject* parent = scene.CreateObject("parent");
  dw::SceneObject* child = scene.CreateObject("child", &parent->GetTransform());
  AddRecorder(parent, "p");
  AddRecorder(child, "c");
  dwtest::StepFrame(scene);
  dw::Handle<dw::SceneObject> hp(parent), hc(child);
  scene.Destroy(parent);
  EXPECT_TRUE(hp) << "still there until the frame ends";
  g_log.clear();
  // Updates are run alone because a full frame would also flush the destroyed objects, and this
  // test looks at the moment in between.
  scene.RunUpdates();
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.update", "c.update"}));
  g_log.clear();
  scene.FlushDestroyed();
  // Only the parent was passed to Destroy, yet the child goes with it, after it. Neither logs a
  // disable entry on the way out.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.destroy", "c.destroy"}));
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_EQ(scene.Find("child"), nullptr);
  EXPECT_TRUE(scene.Objects().empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
  dw::SceneObject* o = scene.CreateObject("o");
  dw::Handle<dw::SceneObject> h(o);
  scene.Destroy(o, 0.5f);
  // The two steps bring the clock to 0.45 s and then 0.55 s, one on each side of the 0.5 s
  // deadline.
  dwtest::StepSeconds(scene, 0.45f);
  EXPECT_TRUE(h);
  dwtest::StepSeconds(scene, 0.1f);
  EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, SeveralDelayedDestroysEachGoAtTheirOwnTime) {
  // Interleaved deadlines, plus one destroyed at once while waiting: the waiting list is
  // compacted every frame and must neither drop nor repeat an entry.
  const float delays[] = {0.3f, 0.1f, 0.5f, 0.2f, 0.4f};
  std::vector<dw::Handle<dw::SceneObject>> handles;
  for (float d : delays) {
    dw::SceneObject* o = scene.CreateObject("o");
    handles.emplace_back(o);
    scene.Destroy(o, d);
  }
  // Index 2 has the longest delay, 0.5 s, and sits in the middle of the list. Destroying it now
  // leaves it with two requests: the immediate one and the delayed one still waiting.
  dw::SceneObject* early = handles[2].Get();
  dwtest::StepSeconds(scene, 0.05f);
  scene.Destroy(early);
  // After the first 0.05 s, t equals the clock after each step: 0.15, 0.25, 0.35, 0.45. At 0.25
  // the delays 0.1 and 0.2 have run out while 0.3 and 0.4 still wait. Checks fall midway between
  // deadlines, so rounding in the summed time does not decide the result.
  for (float t = 0.15f; t < 0.5f; t += 0.1f) {
    dwtest::StepSeconds(scene, 0.1f);
    for (size_t i = 0; i < handles.size(); ++i)
      EXPECT_EQ(static_cast<bool>(handles[i]), i != 2 && delays[i] > t + 0.02f) << "object " << i << " at " << t << " s";
  }
  // Takes the clock to 0.55 s, past the old deadline of the object destroyed early; its leftover
  // request must do no harm.
  dwtest::StepSeconds(scene, 0.1f);
  EXPECT_TRUE(scene.Objects().empty());
}

TEST_F(LifecycleTest, InactiveComponentsWaitManyFramesThenStartOnceInExecutionOrder) {
  dw::SceneObject* a = scene.CreateObject("a");
  dw::SceneObject* b = scene.CreateObject("b");
  a->SetActive(false);
  b->SetActive(false);
  // Added in an order that matches neither the names nor the execution orders, so b1 before b2 in
  // the log can only come from sorting.
  AddRecorder(b, "b2", 2);
  AddRecorder(a, "a3", 3);
  AddRecorder(b, "b1", 1);
  AddRecorder(scene.CreateObject("live"), "live", 5);
  g_log.clear();
  dwtest::StepFrame(scene, 0.001f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"live.start", "live.update", "live.late"}));
  for (int i = 0; i < 20; ++i) dwtest::StepFrame(scene, 0.001f);
  // Activated before the log is cleared, which drops the enable entries and leaves just the starts
  // to compare.
  b->SetActive(true);
  g_log.clear();
  scene.RunStarts();
  EXPECT_EQ(g_log, (std::vector<std::string>{"b1.start", "b2.start"}));
  for (int i = 0; i < 5; ++i) dwtest::StepFrame(scene, 0.001f);
  a->SetActive(true);
  g_log.clear();
  scene.RunStarts();
  // The second pass must add nothing, as a component starts once.
  scene.RunStarts();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a3.start"}));
}

TEST_F(LifecycleTest, DeactivateAtOnceStopsUpdatesAndFindSkipsIt) {
  dw::SceneObject* parent = scene.CreateObject("parent");
  dw::SceneObject* child = scene.CreateObject("child", &parent->GetTransform());
  AddRecorder(child, "c");
  dwtest::StepFrame(scene);
  g_log.clear();
  parent->SetActive(false);
  // No frame has been stepped: OnDisable runs inside SetActive and reaches the child of the object
  // switched off.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.disable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(scene.Find("child"), nullptr);
  // The second argument asks for inactive objects as well.
  EXPECT_EQ(scene.Find("child", true), child);
  EXPECT_TRUE(scene.FindObjectsOfType<Recorder>().empty());
  g_log.clear();
  dwtest::StepFrame(scene);
  EXPECT_TRUE(g_log.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.enable"}));
}

TEST_F(LifecycleTest, InactiveComponentStartsWhenFirstActivated) {
  dw::SceneObject* o = scene.CreateObject("o");
  o->SetActive(false);
  AddRecorder(o, "r");
  g_log.clear();
  dwtest::StepFrame(scene);
  EXPECT_TRUE(g_log.empty());
  o->SetActive(true);
  dwtest::StepFrame(scene, 0.001f);
  // Enable comes from SetActive itself; the start waits for the next frame and still precedes that
  // frame's update.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, QueriesByTagNameAndType) {
  dw::SceneObject* a = scene.CreateObject("a");
  a->SetTag("Player");
  dw::SceneObject* b = scene.CreateObject("b");
  b->SetTag("Player");
  AddRecorder(b, "b");
  // Both objects carry the tag; the single lookup gives the one created first.
  EXPECT_EQ(scene.FindWithTag("Player"), a);
  EXPECT_EQ(scene.FindObjectsWithTag("Player").size(), 2u);
  EXPECT_EQ(scene.Find("b"), b);
  ASSERT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(&scene.FindObjectOfType<Recorder>()->Object(), b);
}

// Type queries remember their matches between changes of the component list: every change
// (a component added, one destroyed, an object switched off) must show in the next answer.
class Marked {
 public:
  virtual ~Marked() = default;
};
// Marked is not a component, and as the second base it normally lies at another address than the
// Recorder part. A query for it has to convert the pointer, not just reinterpret it.
class MarkedRecorder : public Recorder, public Marked {};

TEST_F(LifecycleTest, TypeQueriesFollowAddsDestroysAndActivity) {
  dw::SceneObject* a = scene.CreateObject("a");
  AddRecorder(a, "a");
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);
  // Asked before any match exists, so that an empty answer is already remembered when the first
  // MarkedRecorder is added.
  EXPECT_TRUE(scene.FindObjectsOfType<Marked>().empty());

  dw::SceneObject* b = scene.CreateObject("b");
  auto* marked = b->AddComponent<MarkedRecorder>();
  ASSERT_EQ(scene.FindObjectsOfType<Recorder>().size(), 2u);
  ASSERT_EQ(scene.FindObjectsOfType<Marked>().size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<Marked>()[0], static_cast<Marked*>(marked));  // the interface, adjusted
  EXPECT_EQ(scene.FindObjectOfType<Marked>(), static_cast<Marked*>(marked));

  b->SetActive(false);
  EXPECT_TRUE(scene.FindObjectsOfType<Marked>().empty());
  // Switching the object off hides the component from the plain query but does not remove it from
  // the scene.
  EXPECT_EQ(scene.FindObjectsOfType<Marked>(true).size(), 1u);
  b->SetActive(true);

  scene.Destroy(b);
  scene.FlushDestroyed();
  EXPECT_TRUE(scene.FindObjectsOfType<Marked>(true).empty());
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 1u);

  AddRecorder(scene.CreateObject("c"), "c");
  const std::vector<Recorder*> all = scene.FindObjectsOfType<Recorder>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->label, "a");  // creation order
  EXPECT_EQ(all[1]->label, "c");
}

TEST_F(LifecycleTest, SceneTeardownDestroysEveryComponentInCreationOrder) {
  {
    dw::Scene s("Other");
    AddRecorder(s.CreateObject("a"), "a");
    AddRecorder(s.CreateObject("b"), "b");
    // Cleared as the last act in the block, so what follows in the log comes from the scene's
    // destructor.
    g_log.clear();
  }
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.destroy", "b.destroy"}));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsContained) {
  class Thrower : public dw::Component {
   public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created before the recorder and with no order of its own, so its exception comes ahead of the
  // update that must still run.
  scene.CreateObject("t")->AddComponent<Thrower>();
  AddRecorder(scene.CreateObject("after"), "after");
  g_log.clear();
  dwtest::StepFrame(scene, 0.001f);
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "after.update"), g_log.end());
}

}  // namespace
