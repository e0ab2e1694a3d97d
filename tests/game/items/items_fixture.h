#pragma once
// A scene with the start-up component, a player with a hand, real content and a private save folder.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/physics/register.h"
#include "engine/reflect/registry.h"
#include "engine/render/register.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/ui/register.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/register.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/items/Inventory.h"
#include "game/items/Objects.h"
#include "game/items/register.h"
#include "game/player/FPSController.h"
#include "game/player/PlayerParts.h"
#include "support/frame_stepper.h"

namespace itemstest {

using namespace duskwell;

class ItemsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    dw::RegisterResourceLoaders();
    dw::RegisterPhysicsComponents();
    dw::RegisterRenderComponents();
    dw::RegisterUiComponents();
    RegisterCoreComponents();
    RegisterItemComponents();
  }

  void SetUp() override {
    StaticS::ResetStatics();
    dw::Input::Reset();
    dw::Resources::SetContentRoot(DW_CONTENT_DIR);
    saveDir = std::filesystem::temp_directory_path() /
              ("dw-items-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    SPlayerPrefs::ResetForTests();
    SPlayerPrefs::SetSaveDir(saveDir.string());
    dw::Scene::SetActive(&scene);
    scene.CreateObject("StaticS")->AddComponent<StaticS>();
    scene.RunStarts();
    player = scene.CreateObject("Player")->AddComponent<FPSController>();
    player->Object().SetTag("Player");
    hand = scene.CreateObject("Hand", &player->GetTransform());
    player->_pointWeapon = hand;
    player->_valueTool = player->Object().AddComponent<valueTool>();
    player->_valueWeapon = player->Object().AddComponent<valueWeapon>();
    StaticS::_FPSController = player;
    EventManager::StartListening("updateBackPack", nullptr, "", [this](const EventData& d) {
      const std::string* name = std::any_cast<std::string>(&d);
      updates.push_back(name ? *name : "<none>");
    });
  }

  void TearDown() override {
    dw::Scene::SetActive(nullptr);
    SPlayerPrefs::ResetForTests();
    std::filesystem::remove_all(saveDir);
  }

  // An item of kind `kind` from its template, at `at`, adding `count` per pickup.
  Objects* Spawn(const std::string& kind, dw::Vec3 at = {0, 0, 0}, int count = 1) {
    dw::SceneObject* o = dw::Instantiate(PrefabS::Load("Objects/" + kind), scene, {nullptr, false, &at, nullptr});
    EXPECT_NE(o, nullptr) << kind;
    Objects* item = o ? o->GetComponent<Objects>() : nullptr;
    if (item) item->_Count = count;
    return item;
  }

  void Hold(const std::vector<std::pair<std::string, int>>& entries) {
    for (const auto& [name, count] : entries) AddToInventory(name, count);
  }

  static std::vector<std::pair<std::string, int>> Listing() {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : Inventory()) out.emplace_back(e->_NameItem, e->_Count);
    return out;
  }

  size_t CountObjectsNamed(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& o : scene.Objects()) n += o->Name().rfind(prefix, 0) == 0 && !o->Destroying();
    return n;
  }

  void Frame() { dwtest::StepFrame(scene); }

  dw::Scene scene{"Items"};
  FPSController* player = nullptr;
  dw::SceneObject* hand = nullptr;
  std::vector<std::string> updates;  // payloads of "updateBackPack"
  std::filesystem::path saveDir;
};

}  // namespace itemstest
