// The hotel mode's components on small scenes with the real templates: the selection list, the
// night and win zones, the murderer's look, the lobby clean-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sight_zones.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/characters/ClassPoints.h"
#include "game/core/EventManager.h"
#include "support/game_fixture.h"
#include "game/flow/hotel/HotelLevel.h"
#include "game/flow/hotel/HotelMurderer.h"
#include "game/flow/hotel/HotelSight.h"
#include "game/flow/hotel/HotelZones.h"
#include "game/flow/hotel/MurdererTable.h"
#include "game/flow/hotel/SelectMurder.h"
#include "game/flow/hotel/register.h"
#include "game/items/coin.h"
#include "game/items/world/door.h"

namespace duskwell::test {
namespace {

// Common base of the suites below. Parts are wired by hand and attached to bare objects, so a test
// sees the component's own behaviour without a whole level around it.
class HotelTest : public GameTest {
 protected:
  static void SetUpTestSuite() {
    GameTest::SetUpTestSuite();
    // Each suite derived from this class runs this set-up again in the same process, so one known
    // name is looked up and the registration is skipped when it is already there.
    if (!dw::ComponentRegistry::Get().Find("SelectMurderController")) RegisterHotelComponents();
  }
  void SetUp() override {
    GameTest::SetUp();
    QuietLog();  // windows of other areas may be missing in this tree
  }
  // Ownership goes to the object and the caller keeps a plain pointer. Taking a finished component
  // lets a test fill its fields first, which matters because several tests read the effects right
  // after attaching, without a step.
  template <class T>
  T* Attach(dw::SceneObject* object, std::unique_ptr<T> c) {
    return static_cast<T*>(object->Attach(std::move(c)));
  }
  // The id is used directly as the index, with no range check, so the task list must exist and
  // hold it. The reference lets a test change the rating in place.
  Tasks& Task(int id) { return *(*StaticS::_Tasks)[static_cast<size_t>(id)]; }
  // The tag is what tells the player from anyone else in the zone tests. The returned collider is
  // passed straight to OnTriggerEnter, so no overlap has to be simulated.
  dw::Collider* MakeCollider(const std::string& tag) {
    dw::SceneObject* o = scene().CreateObject(tag);
    o->SetTag(tag);
    return o->AddComponent<dw::BoxCollider>();
  }
};

// --- Selection list -------------------------------------------------------------------------

class SelectionTest : public HotelTest {
 protected:
  // Builds the list in the current scene, so it has to follow NewScene. Device, level and ratings
  // must be set beforehand, because the callers inspect the result as soon as this returns.
  SelectMurderController* MakeList() {
    content = scene().CreateObject("Content");
    content->AddComponent<dw::RectTransform>();
    title = scene().CreateObject("Title")->AddComponent<dw::Text>();
    auto c = std::make_unique<SelectMurderController>();
    c->content = content;
    c->_textTitle = title;
    SelectMurderController* list = Attach(scene().CreateObject("List"), std::move(c));
    // The list gets its first frame here, since the callers go on to read entries, title and
    // pointer state at once.
    Step();
    return list;
  }
  // Keeps the order of the children and drops those without a SelectMurderItem, so sixteen
  // children on desktop still give eight entries and index n is the entry numbered n.
  std::vector<SelectMurderItem*> Entries() {
    std::vector<SelectMurderItem*> out;
    for (dw::Transform* t : content->GetTransform().Children())
      if (auto* e = t->Object().GetComponent<SelectMurderItem>()) out.push_back(e);
    return out;
  }
  // Both belong to the scene of the latest MakeList. After another NewScene they must not be read
  // until MakeList has run again.
  dw::SceneObject* content = nullptr;
  dw::Text* title = nullptr;
};

// On desktop the list keeps a free, visible pointer whichever of it and the controls layer
// starts first, and a click under it does not capture the pointer.
TEST_F(SelectionTest, PointerStaysFreeWhateverStartsFirst) {
  StaticS::_Device = "desktop";
  for (const bool listFirst : {true, false}) {
    SCOPED_TRACE(listFirst ? "list first" : "controls first");
    NewScene("Lobby");
    // Starts from the opposite of what is expected, so the checks below cannot pass merely because
    // nobody touched the pointer.
    dw::Input::SetCursorLocked(true);
    dw::Input::SetCursorVisible(false);
    if (listFirst) MakeList();
    ASSERT_NE(Place("Engine/LoadWorld/CanvasControll"), nullptr);
    // In the second round this frame lets the controls layer start before the list exists. In the
    // first round the list has already had its own frame inside MakeList.
    Step();
    if (!listFirst) MakeList();
    Step();
    EXPECT_FALSE(dw::Input::CursorLocked());
    EXPECT_TRUE(dw::Input::CursorVisible());
    // A new input frame is opened before each button change, so the press and the release reach
    // the game in two separate steps, as a real click would.
    dw::Input::BeginFrame();
    dw::Input::FeedMouseButton(0, true);
    Step();
    dw::Input::BeginFrame();
    dw::Input::FeedMouseButton(0, false);
    Step();
    EXPECT_FALSE(dw::Input::CursorLocked()) << "a click under the list";
  }
}

// With a pointer the grid has a second row of fillers; on a touch screen, where the list lies
// over the thumb controls, it is the eight entries alone.
TEST_F(SelectionTest, EightEntriesInOrderThenEightFillersWithAPointer) {
  for (const char* device : {"desktop", "mobile"}) {
    SCOPED_TRACE(device);
    const bool touch = std::string_view(device) == "mobile";
    StaticS::_Device = device;
    NewScene("Lobby");
    MakeList();
    EXPECT_EQ(title->text, Translate::Text(7));
    std::vector<SelectMurderItem*> entries = Entries();
    ASSERT_EQ(entries.size(), 8u);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(entries[static_cast<size_t>(n)]->_NumberTask, n);
    ASSERT_EQ(content->GetTransform().Children().size(), touch ? 8u : 16u);
    EXPECT_TRUE(CanvasControll::_showCursorAlways);
    // A touch list has only eight children, so index 8 used below would not exist.
    if (touch) continue;
    // The grid: rows of eight, the fillers in the second row.
    auto* first = content->GetTransform().Children()[0]->Object().GetComponent<dw::RectTransform>();
    // Index 8 is the first filler and opens the second row: back at x 0, and lower by one entry's
    // height plus a gap of 16. An entry 200 high would put it at y -216.
    auto* ninth = content->GetTransform().Children()[8]->Object().GetComponent<dw::RectTransform>();
    EXPECT_EQ(first->anchoredPosition, dw::Vec2(0, 0));
    EXPECT_EQ(ninth->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(ninth->anchoredPosition.y, -(first->sizeDelta.y + 16));
  }
}

// Level 2 leaves entries 0, 1 and 2 open and locks 3 to 7. The level and the ratings are set
// before MakeList, whose single frame is all the list gets before it is inspected.
TEST_F(SelectionTest, LocksIconsAndStarsFollowLevelAndTasks) {
  NewScene("Lobby");
  StaticS::_LevelPlayer = 2;
  Task(1)._Stars = 2;
  Task(2)._Stars = 3;
  Task(3)._Stars = 7;  // damaged value: no picture
  MakeList();
  for (SelectMurderItem* e : Entries()) {
    const int n = e->_NumberTask;
    ASSERT_TRUE(e->_lockImage);
    EXPECT_EQ(e->_lockImage->ActiveSelf(), n > 2) << "entry " << n;
    ASSERT_TRUE(e->_icoMurder);
    ASSERT_TRUE(e->_icoMurder->sprite);
    EXPECT_EQ(e->_icoMurder->sprite, dw::Resources::Load<dw::Sprite>(MurdererIconPath(n))) << "entry " << n;
    ASSERT_EQ(e->_Stars.size(), 3u);
    // A rating of 1 to 3 shows the one picture at index rating - 1, so 2 stars give index 1 and 3
    // stars index 2. The -1 matches no k, so unrated entries and the damaged 7 must show none.
    const int shown = n == 1 ? 1 : n == 2 ? 2 : -1;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(e->_Stars[static_cast<size_t>(k)]->ActiveSelf(), k == shown) << n << "/" << k;
  }
}

TEST_F(SelectionTest, ChoosingChangesSceneOnceAndTheLockOnlyTalks) {
  NewScene("Lobby");
  MakeList();
  // Counting from 0, this is the entry whose _NumberTask is 3, the value expected in
  // _TaskCurrentID after the choice.
  SelectMurderItem* third = Entries()[3];
  third->_ClickLock();
  Step();
  EXPECT_EQ(StaticS::_TaskCurrentID, 0);
  EXPECT_EQ(Count("open", "UI/Message"), 1);
  // Longer than the 2.1 s in which a real choice asks for its scene below, so an empty request
  // means that the lock starts no change, not that the change is still to come.
  StepSeconds(2.5f);
  EXPECT_EQ(dw::SceneManager::Requested(), "");
  third->_Click();
  // The second click comes before any frame has run, while the first change is still pending. The
  // task id is set at once; the scene request follows after the delay.
  third->_Click();
  EXPECT_EQ(StaticS::_TaskCurrentID, 3);
  StepSeconds(2.1f);
  EXPECT_EQ(dw::SceneManager::Requested(), "GameMode");
}

// --- Night and win zones ----------------------------------------------------------------------

class ZoneTest : public HotelTest {
 protected:
  // The colliders live in the scene, so they are made after NewScene. The stranger differs from
  // the player by its tag and shows that the zones ignore everyone else.
  void SetUp() override {
    HotelTest::SetUp();
    NewScene("Game");
    player = MakeCollider("Player");
    stranger = MakeCollider("BotEnemy");
  }
  // Marker i stands at x = i and y = 0, so a coin's x tells which marker it took and its y is the
  // lift above it. All fields are set before attaching, because the zone hides the murderer and
  // the night objects by the time Attach returns.
  DuskwellStartGame* MakeStart(int markers) {
    for (int i = 0; i < markers; ++i) {
      dw::SceneObject* m = scene().CreateObject("Coin" + std::to_string(i));
      m->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
      m->AddComponent<ClassPoints1>();
    }
    murder = scene().CreateObject("Murderer");
    day = scene().CreateObject("Daylight");
    night = scene().CreateObject("Emergency");
    spawn = scene().CreateObject("Spawn");
    nightSpawn = scene().CreateObject("NightSpawn");
    nightSpawn->GetTransform().SetPosition({2, 3.6f, 1});
    auto c = std::make_unique<DuskwellStartGame>();
    c->_murder = murder;
    c->_spawn = spawn;
    c->_reSpawn = nightSpawn;
    c->_deleteObjects = {day};
    c->_showObjects = {night};
    return Attach(scene().CreateObject("StartZone"), std::move(c));
  }
  std::vector<coin*> Coins() { return scene().FindObjectsOfType<coin>(); }

  dw::Collider* player = nullptr;
  dw::Collider* stranger = nullptr;
  dw::SceneObject *murder = nullptr, *day = nullptr, *night = nullptr, *spawn = nullptr, *nightSpawn = nullptr;
};

TEST_F(ZoneTest, FirstEntryOfThePlayerBringsTheNight) {
  // The chosen number picks the night's content: 3 has to open _Duskwell/Tasks/Task3.
  StaticS::_TaskCurrentID = 3;
  DuskwellStartGame* zone = MakeStart(12);
  EXPECT_FALSE(murder->ActiveSelf()) << "hidden by day";
  EXPECT_FALSE(night->ActiveSelf());
  zone->OnTriggerEnter(*stranger);
  EXPECT_EQ(zone->_State, 0) << "only the player starts the night";
  zone->OnTriggerEnter(*player);
  EXPECT_EQ(zone->_State, 1);
  EXPECT_TRUE(murder->ActiveSelf());
  EXPECT_FALSE(day->ActiveSelf());
  EXPECT_TRUE(night->ActiveSelf());
  // The spawn object itself is moved to where MakeStart put nightSpawn.
  EXPECT_EQ(spawn->GetTransform().Position(), dw::Vec3(2, 3.6f, 1));
  EXPECT_EQ(Count("open", "_Duskwell/Tasks/Task3"), 1);
  EXPECT_EQ(Count("open", "UI/Message"), 1);
  zone->OnTriggerEnter(*player);
  EXPECT_EQ(Count("open", "_Duskwell/Tasks/Task3"), 1) << "a second entry does nothing";
  // 1.9 s and then 0.2 s more bracket the delay of 2 s: nothing at 1.9, everything at 2.1.
  // Changing the delay means changing both steps.
  StepSeconds(1.9f);
  EXPECT_TRUE(Coins().empty()) << "coins come 2 s later";
  StepSeconds(0.2f);
  EXPECT_EQ(Coins().size(), 12u) << "fewer markers than coins: one each";
  EXPECT_FALSE(zone->Object().ActiveSelf()) << "the zone goes once the coins are out";
}

TEST_F(ZoneTest, TwentyCoinsOnDistinctMarkersRaisedAMetre) {
  DuskwellStartGame* zone = MakeStart(30);
  // Called directly, as the trigger is covered by the test above. Thirty markers are more than the
  // coins need, so the count stops at 20.
  zone->StartNight();
  StepSeconds(2.1f);
  std::vector<coin*> coins = Coins();
  ASSERT_EQ(coins.size(), 20u);
  // Equal positions collapse in a set, so 20 different x values prove 20 different markers.
  std::set<float> xs;
  for (coin* c : coins) {
    const dw::Vec3 p = c->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    xs.insert(p.x);
  }
  EXPECT_EQ(xs.size(), 20u) << "no marker gets two coins";
}

TEST_F(ZoneTest, NoMarkersNoCoins) {
  DuskwellStartGame* zone = MakeStart(0);
  zone->StartNight();
  // Waits past the coin delay, so that the empty result is not just an early look.
  StepSeconds(2.1f);
  EXPECT_TRUE(Coins().empty());
}

// Murderer 2 pays 2 x 5 = 10 on top of the 1 already held, and mode 2 gives 3 stars. The level
// stays at 2 here.
TEST_F(ZoneTest, WinSettlesOnceAndTakesTheNightsTools) {
  StaticS::_LevelPlayer = 2;
  StaticS::_TaskCurrentID = 2;
  StaticS::_GameMode = 2;
  StaticS::_Money = 1;
  // One tool, one key and one food, three of each: the first two must drop to 0 as whole stacks
  // while the food keeps its 3.
  for (const char* name : {"axe", "key_blue", "apple"}) {
    auto entry = std::make_shared<BackPacks>();
    entry->_NameItem = name;
    entry->_Count = 3;
    StaticS::_BackPack->push_back(entry);
  }
  DuskwellZoneWin* win = Attach(scene().CreateObject("WinZone"), std::make_unique<DuskwellZoneWin>());
  win->OnTriggerEnter(*stranger);
  EXPECT_EQ(StaticS::_Money, 1);
  win->OnTriggerEnter(*player);
  // The zone is entered twice in a row; a second settlement would show as 21 instead of 11.
  win->OnTriggerEnter(*player);
  EXPECT_EQ(StaticS::_Money, 11) << "one bonus of 2 x 5";
  EXPECT_EQ(StaticS::_LevelPlayer, 2);
  EXPECT_EQ(Task(2)._Stars, 3);
  for (const auto& e : *StaticS::_BackPack) EXPECT_EQ(e->_Count, e->_NameItem == "apple" ? 3 : 0) << e->_NameItem;
  StepSeconds(2.1f);
  EXPECT_EQ(dw::SceneManager::Requested(), "Win");
}

// --- Murderer look, lobby clean-up ----------------------------------------------------------------

TEST_F(HotelTest, MurdererWearsTheChosenSkinAndOnlyItsOwnExtraPart) {
  // Murderers 6 and 7 each have one extra part, and the others wear neither. Number 12 lies
  // outside the table and has to fall back to the player skin Skins/Players/0.
  const struct { int murderer; const char* material; bool hat, hood; } cases[] = {
      {0, "_Duskwell/EnemySkins/Granny", false, false},
      {6, "_Duskwell/EnemySkins/Spooky_clown", true, false},
      {7, "_Duskwell/EnemySkins/Jeff_1", false, true},
      {12, "Skins/Players/0", false, false},
  };
  for (auto c : cases) {
    NewScene("Game");
    // Chosen before the component is attached: no step follows, so skin and extra parts have to be
    // settled during Attach.
    StaticS::_TaskCurrentID = c.murderer;
    dw::SceneObject* model = scene().CreateObject("Model");
    auto* renderer = model->AddComponent<dw::SkinnedMeshRenderer>();
    dw::SceneObject* hat = scene().CreateObject("Hat");
    dw::SceneObject* hood = scene().CreateObject("Hood");
    auto skin = std::make_unique<DuskwellBotSkin>();
    skin->_SkinnedMeshRenderer = renderer;
    skin->_HutMurder6 = hat;
    skin->_HoodMurder7 = hood;
    DuskwellBotSkin* s = Attach(model, std::move(skin));
    EXPECT_EQ(s->PrefabPlayer(), c.material);
    EXPECT_EQ(hat->ActiveSelf(), c.hat) << c.murderer;
    EXPECT_EQ(hood->ActiveSelf(), c.hood) << c.murderer;
    const auto expected = dw::Resources::Load<dw::Material>(c.material);
    ASSERT_TRUE(expected) << c.material;
    // The model wears one material throughout, so all three slots are compared and not just the
    // first.
    ASSERT_EQ(renderer->materials.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(renderer->MaterialAt(slot), expected) << c.murderer;
  }
}

TEST_F(HotelTest, LobbyCleanUpTakesKeysAndToolsASecondLater) {
  NewScene("Lobby");
  for (const char* name : {"hammer", "key_green", "bread"}) {
    auto entry = std::make_shared<BackPacks>();
    entry->_NameItem = name;
    entry->_Count = 2;
    StaticS::_BackPack->push_back(entry);
  }
  Attach(scene().CreateObject("CleanUp"), std::make_unique<LoadDuskwellLobby>());
  // 0.9 s and then 0.2 s more bracket the delay of one second, so the first look must still find
  // the full counts.
  StepSeconds(0.9f);
  EXPECT_EQ((*StaticS::_BackPack)[0]->_Count, 2);
  // Counted just before the clean-up, so earlier events do not matter. Two items go, yet only one
  // event with an empty name may be added.
  const int before = Count("event", "updateBackPack ");  // with an empty item name
  StepSeconds(0.2f);
  for (const auto& e : *StaticS::_BackPack) EXPECT_EQ(e->_Count, e->_NameItem == "bread" ? 2 : 0) << e->_NameItem;
  EXPECT_EQ(Count("event", "updateBackPack "), before + 1);
}

}  // namespace
}  // namespace duskwell::test

// --- What the hotel's walls hide -------------------------------------------------------------

namespace duskwell::test {
namespace {

class HotelSightTest : public HotelTest {
 protected:
  void SetUp() override {
    HotelTest::SetUp();
    NewScene("Game");
  }
};

TEST_F(HotelSightTest, AShutGuestRoomIsHiddenFromTheCorridorUntilItsDoorOpens) {
  // Only room 10 gets a door leaf, so it starts shut, while room 12 without one counts as open.
  dw::SceneObject* leaf = scene().CreateObject("DoorRoom10");
  leaf->GetTransform().SetPosition({0.6f, 3.6f, 1.3f});
  door* d = leaf->AddComponent<door>();
  Step();
  ASSERT_TRUE(SetUpHotelSight(scene(), HotelMarkersFile()));
  auto& sight = scene().System<dw::SightZones>();
  // The eye is 1.6 above the door's height of 3.6, on the guest room storey.
  const dw::Vec3 corridor{1.0f, 5.2f, 0.0f};
  // Room 12's doorway shows only a slice of its near east corner from here.
  const dw::Vec4 bedInRoom10{2.0f, 4.5f, 4.0f, 0.8f}, room12Corner{7.5f, 4.5f, 2.2f, 0.4f}, bedInRoom12{6.0f, 4.5f, 4.0f, 0.8f},
      lobbySofa{4.0f, 1.0f, 3.0f, 0.8f};
  sight.BeginCamera(corridor);
  EXPECT_TRUE(sight.Hides(bedInRoom10));
  EXPECT_FALSE(sight.Hides(room12Corner)) << "a room without its door has an open doorway";
  EXPECT_TRUE(sight.Hides(bedInRoom12)) << "out of line with the doorway";
  EXPECT_TRUE(sight.Hides(lobbySofa)) << "the lobby is a storey below";
  d->_OpenDoor();
  // The view is begun again from the same spot, so the open door is the only difference between
  // the two sets of answers.
  sight.BeginCamera(corridor);
  EXPECT_FALSE(sight.Hides(bedInRoom10));
  EXPECT_TRUE(sight.Hides(lobbySofa));
}

TEST_F(HotelSightTest, BadMarkersHideNothingAndSaySo) {
  const std::string dir = ::testing::TempDir();
  // Each case breaks one rule. The empty cell has no height, as its y runs from 0 to 0, and the
  // portal that is not flat spans z 1 to 2 instead of lying on the shared wall at z 2.
  const struct {
    const char* what;
    const char* text;  // nullptr: no file
  } cases[] = {
      {"missing file", nullptr},
      {"not JSON", "{rooms"},
      {"no cells", R"({"sightPortals": []})"},
      {"cell without its far corner", R"({"sightCells": [{"name": "Hall", "min": [0, 0, 0]}]})"},
      {"empty cell", R"({"sightCells": [{"name": "Hall", "min": [0, 0, 0], "max": [4, 0, 2]}]})"},
      {"cell named twice", R"({"sightCells": [{"name": "A", "min": [0, 0, 0], "max": [4, 3, 2]},
                                              {"name": "A", "min": [0, 0, 2], "max": [4, 3, 6]}]})"},
      {"portal to no such cell", R"({"sightCells": [{"name": "A", "min": [0, 0, 0], "max": [4, 3, 2]}],
                                     "sightPortals": [{"cells": ["A", "B"], "min": [1, 0, 2], "max": [2, 2, 2]}]})"},
      {"portal not flat", R"({"sightCells": [{"name": "A", "min": [0, 0, 0], "max": [4, 3, 2]},
                                              {"name": "B", "min": [0, 0, 2], "max": [4, 3, 6]}],
                              "sightPortals": [{"cells": ["A", "B"], "min": [1, 0, 1], "max": [2, 2, 2]}]})"},
  };
  for (const auto& c : cases) {
    const std::string file = dir + "/sight_markers.json";
    // All cases share one file name, so the old file is removed first; otherwise the case without
    // a file could read a leftover.
    std::remove(file.c_str());
    if (c.text) {
      std::FILE* f = std::fopen(file.c_str(), "w");
      ASSERT_TRUE(f);
      std::fputs(c.text, f);
      // Closed before the call below, so that the buffered text has reached the file when it is
      // read.
      std::fclose(f);
    }
    EXPECT_FALSE(SetUpHotelSight(scene(), file)) << c.what;
    // The scene is the same for all cases, and some hold valid cells beside the broken part. Cell
    // A of the unknown-portal case, for example, must not stay behind.
    EXPECT_TRUE(scene().System<dw::SightZones>().Empty()) << c.what;
  }
}

}  // namespace
}  // namespace duskwell::test
