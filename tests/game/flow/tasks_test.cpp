/*
 * Exercises the task chain from both ends. The manager reads the current task number, steps past
 * tasks already completed, and places the template that fits the scene's name. A trigger reacts to
 * the player, runs its check, compares the task's counter with its goal, and on success marks the
 * task completed, saves, opens a message and swaps the objects on its lists. Both sides share the
 * static task number and the task records, so tests set these before starting the manager or
 * creating a trigger.
 */
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/ui/text.h"
#include "game/core/localisation/Translate.h"
#include "game/flow/TaskTriggerClass.h"
#include "game/flow/TasksManager.h"
#include "support/game_fixture.h"

namespace duskwell::test {
namespace {

class TasksTest : public GameTest {
 protected:
  // Task content lives in a small test folder: templates named "LobbyTask<n>" and "LevelTask<n>".
  void UseTaskContent() { dw::Resources::SetContentRoot(FLOW_TEST_CONTENT); }
  // Calls _Initialization directly, so the templates are placed before it returns and tests can
  // count them without stepping a frame.
  TasksManager* StartManager() {
    auto* manager = scene().CreateObject("Level")->AddComponent<TasksManager>();
    manager->_Initialization();
    return manager;
  }
  // Gives the shared record itself, so edits are seen by the manager and the triggers. The id must
  // be in the list, as the pointer is not checked.
  Tasks& Task(int id) { return *FindTask(id); }
};

TEST_F(TasksTest, CurrentTaskContentGoesOnlyIntoTheScenesNamedForIt) {
  struct Case {
    const char* scene;
    size_t lobby, level;
  };
  for (const Case& c : {Case{"Lobby", 1, 0}, Case{"Game", 0, 1}, Case{"Main", 0, 0}}) {
    SCOPED_TRACE(c.scene);
    UseTaskContent();
    NewScene(c.scene);
    StaticS::_TaskCurrentID = 3;
    StartManager();
    EXPECT_EQ(CountNamed("LobbyTask3"), c.lobby);
    EXPECT_EQ(CountNamed("LevelTask3"), c.level);
    // Loading a task that is still open writes no save; only moving past a completed one does.
    EXPECT_EQ(Count("save"), 0);
  }
}

TEST_F(TasksTest, SceneInBothListsGetsBothTemplates) {
  UseTaskContent();
  // Game already receives level templates, so adding it to this list puts the scene in both.
  Personal::_PathTasksScenes = {"Lobby", "Game"};
  NewScene("Game");
  StaticS::_TaskCurrentID = 4;
  StartManager();
  // The list is static and outlives this scene, so it is put back before the results are checked.
  Personal::_PathTasksScenes = {"Lobby"};
  EXPECT_EQ(CountNamed("LobbyTask4"), 1u);
  EXPECT_EQ(CountNamed("LevelTask4"), 1u);
}

TEST_F(TasksTest, CompletedTasksAreSkippedInOneChainWithOneSaveEach) {
  UseTaskContent();
  NewScene("Game");
  Task(3)._Completed = true;
  Task(4)._Completed = true;
  StaticS::_TaskCurrentID = 3;
  StartManager();
  // The number goes 3, 4, 5: two completed tasks passed, with one event and one save for each.
  // Only the task where the chain stops gets its template placed.
  EXPECT_EQ(StaticS::_TaskCurrentID, 5);
  EXPECT_EQ(Count("save"), 2);
  EXPECT_EQ(Count("event", "taskCompleted"), 2);
  EXPECT_EQ(CountNamed("LevelTask5"), 1u);
  EXPECT_EQ(CountNamed("LevelTask3") + CountNamed("LevelTask4"), 0u);
}

TEST_F(TasksTest, ChainRunningOffTheEndOfTheListPlacesNothing) {
  UseTaskContent();
  NewScene("Game");
  Task(6)._Completed = true;
  Task(7)._Completed = true;
  StaticS::_TaskCurrentID = 6;
  StartManager();
  // Tasks 6 and 7 are passed and the number rests at 8, which has no task. The second load below
  // finds nothing to skip, so it neither moves the number nor saves.
  EXPECT_EQ(StaticS::_TaskCurrentID, 8);
  EXPECT_EQ(Count("save"), 2);
  // All done: a later load is silent.
  TasksManager::instance->_LoadTask();
  EXPECT_EQ(StaticS::_TaskCurrentID, 8);
  EXPECT_EQ(Count("save"), 2);
}

TEST_F(TasksTest, EmptyTaskFolderSwitchesTheManagerOff) {
  UseTaskContent();
  NewScene("Lobby");
  Personal::_PathTasks = "";
  StaticS::_TaskCurrentID = 3;
  StartManager();
  EXPECT_FALSE(TasksManager::instance);
  EXPECT_EQ(CountNamed("LobbyTask3"), 0u);
  EventManager::TriggerEvent("taskCompleted");
  EXPECT_EQ(StaticS::_TaskCurrentID, 3) << "not listening either";
}

// A trigger kind that counts its hooks and may fill the counter in its check.
class CountingTrigger : public TaskTriggerClass {
 public:
  int checks = 0, completions = 0;
  // A negative value leaves the counter alone; zero or more is written into it on each check.
  int fillTo = -1;
  void _TaskCheck() override {
    ++checks;
    if (fillTo >= 0) _task->_Count = fillTo;
  }
  void _TaskCompleted() override { ++completions; }
};

class TaskTriggerTest : public TasksTest {
 protected:
  // The order matters: the manager reads the scene and the task number when it starts, and the
  // trace is cleared after it, so the counts in the tests cover only the trigger's own work. The
  // manager has to be running for a completed task to move the number on.
  void SetUp() override {
    TasksTest::SetUp();
    NewScene("Trial");  // a scene with no task content: only the trigger matters here
    StaticS::_TaskCurrentID = 2;
    StartManager();
    ClearTrace();
    // The message window for task 2 shows this entry as its description.
    Translate::_Translate[0] = "The lights are back on.";
    player = scene().CreateObject("Body");
    player->SetTag("Player");
    playerCollider = player->AddComponent<dw::CapsuleCollider>();
    stranger = scene().CreateObject("Guest")->AddComponent<dw::CapsuleCollider>();
  }
  // A trigger for task 2 whose lists are filled before it is created, as a template would.
  CountingTrigger* MakeTrigger(bool withDestroy) {
    // The trigger applies its lists as soon as it is attached, so it is filled first and attached
    // last; AddComponent would start it with empty lists. It reads the barrier and reward members,
    // so a test must create those objects before calling this. The holder owns the trigger, and
    // the returned pointer dies with it.
    dw::SceneObject* holder = scene().CreateObject("Trigger");
    auto owned = std::make_unique<CountingTrigger>();
    owned->_IdTask = 2;
    if (withDestroy) owned->_TaskCompleteDestroy = {barrier};
    owned->_TaskCompleteShow = {reward};
    return static_cast<CountingTrigger*>(holder->Attach(std::move(owned)));
  }
  dw::SceneObject* barrier = nullptr;
  dw::SceneObject* reward = nullptr;
  dw::SceneObject* player = nullptr;
  dw::Collider* playerCollider = nullptr;
  dw::Collider* stranger = nullptr;
};

TEST_F(TaskTriggerTest, CounterBelowGoalDoesNothing) {
  barrier = scene().CreateObject("Barrier");
  reward = scene().CreateObject("Reward");
  CountingTrigger* trigger = MakeTrigger(true);
  EXPECT_FALSE(reward->ActiveSelf()) << "shown only once complete";
  // One short of the goal: the check still runs, but nothing after it does.
  Task(2)._Count = 2;
  Task(2)._CountMax = 3;
  trigger->OnTriggerEnter(*playerCollider);
  Step();
  EXPECT_EQ(trigger->checks, 1);
  EXPECT_FALSE(Task(2)._Completed);
  EXPECT_EQ(StaticS::_TaskCurrentID, 2);
  EXPECT_EQ(Count("save"), 0);
  EXPECT_EQ(Count("open", "UI/TaskCompleteMessage"), 0);
  EXPECT_TRUE(barrier->ActiveSelf());
  EXPECT_FALSE(reward->ActiveSelf());
  EXPECT_EQ(CountNamed("Trigger"), 1u);
}

TEST_F(TaskTriggerTest, PlayerAtGoalCompletesAdvancesSavesAndOpensOneMessage) {
  barrier = scene().CreateObject("Barrier");
  reward = scene().CreateObject("Reward");
  CountingTrigger* trigger = MakeTrigger(true);
  // The check writes 5 and the comparison with the goal of 5 follows, so a single entry completes
  // the task.
  trigger->fillTo = 5;  // the check runs before the goal test
  Task(2)._CountMax = 5;
  trigger->OnTriggerEnter(*stranger);
  EXPECT_EQ(trigger->checks, 0) << "only the player counts";
  trigger->OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(Task(2)._Completed);
  EXPECT_EQ(StaticS::_TaskCurrentID, 3);
  EXPECT_EQ(Count("save"), 1);
  EXPECT_EQ(trigger->completions, 1);
  ASSERT_NE(TaskCompleteMessage::instance.Get(), nullptr);
  EXPECT_EQ(TaskCompleteMessage::instance->_textDesc->GetText(), "The lights are back on.");
  EXPECT_FALSE(barrier->ActiveSelf());
  EXPECT_TRUE(reward->ActiveSelf());
  // The trigger's object is removed only by the next Step. Until then a second entry can still
  // arrive, and the pointer can still be read; after the Step it must not be used.
  trigger->OnTriggerEnter(*playerCollider);  // same frame, before the trigger goes
  EXPECT_EQ(trigger->checks, 1) << "a completed task never fires again";
  Step();
  EXPECT_EQ(CountNamed("Trigger"), 0u) << "something was taken away, so the trigger goes too";
  EXPECT_EQ(Count("open", "UI/TaskCompleteMessage"), 1);
}

TEST_F(TaskTriggerTest, TriggerWithNothingToTakeAwayStays) {
  reward = scene().CreateObject("Reward");
  CountingTrigger* trigger = MakeTrigger(false);
  // Neither the counter nor the goal is set here: an untouched task already meets its goal, so the
  // first entry completes it.
  trigger->OnTriggerEnter(*playerCollider);
  Step();
  EXPECT_TRUE(Task(2)._Completed);
  EXPECT_EQ(CountNamed("Trigger"), 1u);
  EXPECT_TRUE(reward->ActiveSelf());
}

TEST_F(TaskTriggerTest, TaskCompletedEarlierShowsTheCompletedLookAtCreation) {
  // Must precede MakeTrigger, since the trigger looks at the task while being attached. The
  // barrier and reward change without a frame, and only the removal of the trigger waits for the
  // Step.
  Task(2)._Completed = true;
  barrier = scene().CreateObject("Barrier");
  reward = scene().CreateObject("Reward");
  CountingTrigger* trigger = MakeTrigger(true);
  EXPECT_FALSE(barrier->ActiveSelf());
  EXPECT_TRUE(reward->ActiveSelf());
  trigger->OnTriggerEnter(*playerCollider);
  EXPECT_EQ(trigger->checks, 0);
  EXPECT_EQ(Count("save"), 0);
  Step();
  EXPECT_EQ(CountNamed("Trigger"), 0u);
}

TEST_F(TaskTriggerTest, MessageHoldsThePauseUntilClosed) {
  StaticS::_Device = "desktop";
  reward = scene().CreateObject("Reward");
  MakeTrigger(false)->OnTriggerEnter(*playerCollider);
  Step();
  EXPECT_TRUE(StaticS::_GamePause);
  EXPECT_TRUE(dw::Input::CursorVisible());
  EXPECT_FALSE(dw::Input::CursorLocked());
  // Clears the flag behind the window's back; one frame later the open message has set it again.
  StaticS::_GamePause = false;
  Step();
  EXPECT_TRUE(StaticS::_GamePause) << "held every frame";
  // After closing, one more frame removes the window, releases the pause and gives the pointer
  // back to the game.
  TaskCompleteMessage::instance->_Close();
  Step();
  EXPECT_FALSE(TaskCompleteMessage::instance);
  EXPECT_FALSE(StaticS::_GamePause);
  EXPECT_TRUE(dw::Input::CursorLocked());
  EXPECT_FALSE(dw::Input::CursorVisible());
  EXPECT_EQ(Count("destroy", "UI/TaskCompleteMessage"), 1);
}

}  // namespace
}  // namespace duskwell::test
