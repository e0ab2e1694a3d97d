/*
 * Checks the order and lifetime rules of the named event bus. Subscribing and raising are static
 * calls that go through EventManager::instance, so a bus has to be initialised before a listener
 * subscribes. The callbacks append to one shared log, and the tests compare that log as a whole,
 * which catches a wrong order, a skipped call and a doubled call alike. The harder cases change
 * the subscriptions while a raise is still running or replace the bus along with its scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/scene.h"
#include "game/core/EventManager.h"
#include "support/frame_stepper.h"

namespace {

using duskwell::EventData;
using duskwell::EventManager;

// Subscribes under its own pointer and the name "OnEvent", the pair StopListening has to be given
// again. The callback reads log and name when the event is raised, so both must be set by then.
class Listener : public dw::Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  void Listen(const std::string& event) {
    EventManager::StartListening(event, this, "OnEvent", [this, event](const EventData& d) {
      // The pointer form of any_cast gives null for an empty payload or one of another type
      // instead of throwing. Senders therefore have to pass a real std::string; a bare literal
      // would be held as const char* and logged as no payload.
      const std::string* item = std::any_cast<std::string>(&d);
      log->push_back(name + ":" + event + (item ? "=" + *item : ""));
    });
  }
};

class EventManagerTest : public ::testing::Test {
 protected:
  dw::Scene scene{"Bus"};
  EventManager* bus = nullptr;
  std::vector<std::string> log;
  void SetUp() override {
    bus = scene.CreateObject("StaticS")->AddComponent<EventManager>();
    bus->_Initialization();
  }
  Listener* MakeListener(const std::string& name) {
    auto* l = scene.CreateObject(name)->AddComponent<Listener>();
    l->log = &log;
    l->name = name;
    return l;
  }
};

TEST_F(EventManagerTest, ListenersRunInSubscriptionOrderOncePerAddition) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  a->Listen("changeMoney");
  b->Listen("changeMoney");
  a->Listen("changeMoney");
  EventManager::TriggerEvent("changeMoney");
  EXPECT_EQ(log, (std::vector<std::string>{"a:changeMoney", "b:changeMoney", "a:changeMoney"}));
  log.clear();
  // Removes one addition, not all of them: a subscribed first and third, the earlier entry goes,
  // and b now runs before a.
  EventManager::StopListening("changeMoney", a, "OnEvent");
  EventManager::TriggerEvent("changeMoney");
  EXPECT_EQ(log, (std::vector<std::string>{"b:changeMoney", "a:changeMoney"}));
}

TEST_F(EventManagerTest, PayloadIsOptionalAndUnknownNamesCreateNothing) {
  MakeListener("belt")->Listen("updateBackPack");
  EventManager::TriggerEvent("updateBackPack", std::string("apple"));
  EventManager::TriggerEvent("updateBackPack");
  EXPECT_EQ(log, (std::vector<std::string>{"belt:updateBackPack=apple", "belt:updateBackPack"}));
  EventManager::TriggerEvent("nobodyListens");
  EXPECT_FALSE(bus->HasEvent("nobodyListens"));
  EXPECT_EQ(EventManager::instance.Get(), bus);
}

TEST_F(EventManagerTest, DestroyedListenerIsNeverCalled) {
  Listener* gone = MakeListener("gone");
  Listener* kept = MakeListener("kept");
  gone->Listen("changeLifes");
  kept->Listen("changeLifes");
  // The listener never unsubscribes, so the bus itself has to notice that its owner is dead.
  scene.Destroy(&gone->Object());
  dwtest::StepFrame(scene);
  EventManager::TriggerEvent("changeLifes");
  EXPECT_EQ(log, (std::vector<std::string>{"kept:changeLifes"}));
}

// A listener that raises its own event again, or stops listening, inside its call must not make a
// later listener of the running raise be skipped or called twice.
TEST_F(EventManagerTest, ReraisingOrStoppingInsideACallSkipsNoOtherListener) {
  struct Case {
    const char* name;
    bool reraise;
    bool stopSelf;
    std::vector<std::string> expected;
  };
  // In the first case the outer raise calls first, which raises again: the inner raise logs first,
  // second, third, and then the outer one goes on with second, third. In the last case first has
  // already left, so the inner raise logs only second, third.
  const std::vector<Case> cases = {
      {"reraise past a dead entry", true, false,
       {"first", "first", "second", "third", "second", "third"}},
      {"stop itself", false, true, {"first", "second", "third"}},
      {"stop itself and reraise", true, true, {"first", "second", "third", "second", "third"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Initialising again has to drop the previous round's subscriptions. Their callbacks would add
    // extra entries and refer to locals of a round that has ended.
    bus->_Initialization();
    log.clear();
    Listener* gone = MakeListener("gone");
    gone->Listen("ping");  // a dead entry ahead of the others
    Listener* first = MakeListener("first");
    int depth = 0;
    EventManager::StartListening("ping", first, "first", [&](const EventData&) {
      log.push_back("first");
      if (c.stopSelf) EventManager::StopListening("ping", first, "first");
      // Only the first call raises again, otherwise the recursion would not end. The counter is
      // not reset, so the second raise further down runs plainly.
      if (c.reraise && depth++ == 0) EventManager::TriggerEvent("ping");
    });
    for (const char* name : {"second", "third"}) {
      Listener* l = MakeListener(name);
      EventManager::StartListening("ping", l, name, [this, name](const EventData&) { log.push_back(name); });
    }
    scene.Destroy(&gone->Object());
    dwtest::StepFrame(scene);
    EventManager::TriggerEvent("ping");
    EXPECT_EQ(log, c.expected);
    log.clear();
    EventManager::TriggerEvent("ping");
    EXPECT_EQ(log, c.stopSelf ? (std::vector<std::string>{"second", "third"})
                              : (std::vector<std::string>{"first", "second", "third"}));
  }
}

TEST_F(EventManagerTest, NewSceneBusReachesOnlyNewListeners) {
  MakeListener("old")->Listen("changeFood");
  {
    dw::Scene next("Next");
    auto* nextBus = next.CreateObject("StaticS")->AddComponent<EventManager>();
    // The first bus is still alive, yet the newly initialised one takes over the static calls, and
    // "old" hears nothing.
    nextBus->_Initialization();
    auto* l = next.CreateObject("new")->AddComponent<Listener>();
    l->log = &log;
    l->name = "new";
    l->Listen("changeFood");
    EventManager::TriggerEvent("changeFood");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"new:changeFood"}));
  EXPECT_EQ(EventManager::instance.Get(), nullptr) << "the bus went with its scene";
  EventManager::TriggerEvent("changeFood");  // no bus: nothing happens
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventManagerTest, ListenerSubscribingDuringARaiseWaitsForTheNextOne) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  EventManager::StartListening("taskCompleted", a, "Chain", [&](const EventData&) {
    log.push_back("a");
    // A raise covers the listeners present when it began, so b is not called in this one although
    // it is now subscribed.
    b->Listen("taskCompleted");
  });
  EventManager::TriggerEvent("taskCompleted");
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

}  // namespace
