/*
 * Dresses and tunes the murderer from values kept in StaticS. The look is settled at creation from
 * the current task id, which doubles as the murderer's number. The tuning waits, then takes the
 * speed in force at that moment as its base and writes the results of TuneMurderer back to the
 * monster.
 */
#include "game/flow/hotel/HotelMurderer.h"

#include <memory>
#include <vector>

#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "game/characters/BlueMonster.h"
#include "game/core/StaticS.h"
#include "game/flow/hotel/MurdererTable.h"

namespace duskwell {

void DuskwellBotSkin::OnCreate() {
  // Both extras are hidden first, so a number other than 6 or 7 shows neither.
  if (dw::SceneObject* hat = _HutMurder6.Get()) hat->SetActive(false);
  if (dw::SceneObject* hood = _HoodMurder7.Get()) hood->SetActive(false);
  const int murderer = StaticS::_TaskCurrentID;
  // An out-of-range number gives an empty path, and the default skin stays.
  if (const std::string skin = MurdererSkinPath(murderer); !skin.empty()) _PrefabPlayer = skin;
  if (murderer == 6)
    if (dw::SceneObject* hat = _HutMurder6.Get()) hat->SetActive(true);
  if (murderer == 7)
    if (dw::SceneObject* hood = _HoodMurder7.Get()) hood->SetActive(true);
  std::vector<std::shared_ptr<const dw::Material>> materials;
  // The same material is added once per slot, so the list length matches kSlots.
  for (int i = 0; i < kSlots; ++i) materials.push_back(dw::Resources::Load<dw::Material>(_PrefabPlayer));
  if (dw::SkinnedMeshRenderer* renderer = _SkinnedMeshRenderer.Get()) renderer->SetMaterials(std::move(materials));
}

void DuskwellUpgradeBot::OnCreate() {
  _BlueMonster = Object().GetComponent<BlueMonster>();
  StartSequence(Upgrade());
}

dw::Sequence DuskwellUpgradeBot::Upgrade() {
  co_await dw::Wait(kDelay);
  BlueMonster* monster = _BlueMonster.Get();
  if (!monster) co_return;
  dw::NavMeshAgent* agent = monster->_NavMeshAgent.Get();
  // The agent's speed is preferred as the base, with the monster's own value as the fallback. The
  // tuned speed is then written to both, so they agree.
  const float base = agent ? agent->speed : monster->_ValueSpeed;
  const MurdererTuning t = TuneMurderer(base, StaticS::_LevelPlayer, StaticS::_GameMode);
  if (agent) agent->speed = t.speed;
  monster->_ValueSpeed = t.speed;
  monster->_EnemySeePlayerSetup = t.enemySeePlayerSetup;
  monster->_distanceSee = t.distanceSee;
}

}  // namespace duskwell
