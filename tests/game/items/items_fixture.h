/*
 * Boots a small but real game scene for the item tests and gives them short ways to spawn items,
 * fill the inventory and count what is in the world. SetUp works in a fixed order: clean process
 * state, save folder, active scene, StaticS, then the player, and last the listener that records
 * refresh events. The inventory, StaticS and the event manager live outside the scene, so they
 * have to be reset for each test. Tests act on the components directly and call Frame when starts
 * or delayed removals should take effect.
 */
#pragma once
// A scene with the start-up component, the player template, real content and a private save folder.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/scene.h"
#include "engine/ui/text.h"
#include "engine/resources/instantiate.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/items/Inventory.h"
#include "game/items/Objects.h"
#include "game/player/FPSController.h"
#include "game/player/PlayerParts.h"
#include "game/ui/messages/Message.h"
#include "support/frame_stepper.h"
#include "support/game_process.h"

namespace itemstest {

using namespace duskwell;

class ItemsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dwtest::RegisterGame(); }

  void SetUp() override {
    dwtest::ResetGameProcess();
    saveDir.emplace("items");
    dw::Scene::SetActive(&scene);
    scene.CreateObject("StaticS")->AddComponent<StaticS>();
    // StaticS is started before the player exists, since the player registers itself there in its
    // own start.
    scene.RunStarts();
    dw::SceneObject* body = dw::Instantiate(PrefabS::Load("Engine/LoadWorld/MyPlayer"), scene);
    ASSERT_NE(body, nullptr) << "the player template";
    player = body->GetComponent<FPSController>();
    ASSERT_NE(player, nullptr);
    hand = player->_pointWeapon.Get();
    ASSERT_NE(hand, nullptr) << "the template's hand anchor";
    scene.RunStarts();
    ASSERT_EQ(StaticS::_FPSController.Get(), player) << "the player announces itself when started";
    EventManager::StartListening("updateBackPack", nullptr, "", [this](const EventData& d) {
      const std::string* name = std::any_cast<std::string>(&d);
      updates.push_back(name ? *name : "<none>");
    });
  }

  // The scene is a member and dies with the fixture, so the global pointer to it must be cleared
  // first.
  void TearDown() override { dw::Scene::SetActive(nullptr); }

  // An item of kind `kind` from its template, at `at`, adding `count` per pickup.
  Objects* Spawn(const std::string& kind, dw::Vec3 at = {0, 0, 0}, int count = 1) {
    dw::SceneObject* o = dw::Instantiate(PrefabS::Load("Objects/" + kind), scene, {nullptr, false, &at, nullptr});
    EXPECT_NE(o, nullptr) << kind;
    Objects* item = o ? o->GetComponent<Objects>() : nullptr;
    // Sets how many units one pickup of this item adds; the inventory itself is not touched.
    if (item) item->_Count = count;
    return item;
  }

  // Fills the inventory without raising "updateBackPack", so `updates` holds only what the test
  // itself causes. Repeated names add up.
  void Hold(const std::vector<std::pair<std::string, int>>& entries) {
    for (const auto& [name, count] : entries) AddToInventory(name, count);
  }

  static std::vector<std::pair<std::string, int>> Listing() {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : Inventory()) out.emplace_back(e->_NameItem, e->_Count);
    return out;
  }

  // Matches the start of the name, so a longer name with the same beginning counts too. Objects
  // already marked for removal are left out, even before the frame that removes them.
  size_t CountObjectsNamed(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& o : scene.Objects()) n += o->Name().rfind(prefix, 0) == 0 && !o->Destroying();
    return n;
  }

  // On-screen messages (the message factory's real template) saying `text`, or any when empty.
  size_t MessagesShowing(const std::string& text = {}) const {
    size_t n = 0;
    for (const auto& o : scene.Objects()) {
      if (o->Destroying()) continue;
      const Message* m = o->GetComponent<Message>();
      const dw::Text* t = m ? m->_textTmp.Get() : nullptr;
      // A message counts only if its text component exists. An empty `text` matches every message,
      // which lets a test prove that no other message is showing.
      n += t && (text.empty() || t->GetText() == text);
    }
    return n;
  }

  void Frame() { dwtest::StepFrame(scene); }

  std::optional<dwtest::ScratchSaveDir> saveDir;  // declared before the scene: outlives it
  dw::Scene scene{"Items"};
  FPSController* player = nullptr;
  dw::SceneObject* hand = nullptr;
  std::vector<std::string> updates;  // payloads of "updateBackPack"
};

}  // namespace itemstest
