/*
 * Carries an item kind from the world into the inventory and the player's hand. A tap in reach or
 * a trigger contact runs _Action; _AddToBackPack then books the count under _Name and removes the
 * object. That name is the key throughout: it finds the inventory entry and the template under
 * "Objects/". _SetTool and _SetWeapon put a stripped copy in the hand, each first ending the
 * other's state, so the player holds either a tool or a weapon.
 */
#include "game/items/Objects.h"

#include <charconv>

#include "engine/core/math.h"
#include "engine/object/scene.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/instantiate.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/core/localisation/TranslateGameItems.h"
#include "game/items/Inventory.h"
#include "game/items/ShootPanel.h"
#include "game/items/Weapons.h"
#include "game/player/FPSController.h"
#include "game/player/PlayerParts.h"

namespace duskwell {

namespace {

constexpr int kTextItemDepleted = 21;
constexpr float kDepletedMessageSeconds = 2.0f;
constexpr int kTextDamage = 45, kTextMagazine = 46, kTextSpeed = 47, kTextType = 48;

void DestroyChildren(dw::SceneObject& parent) {
  // Walks a copy, as destroying children may change the parent's own list.
  const std::vector<dw::Transform*> children = parent.GetTransform().Children();
  for (dw::Transform* child : children) dw::Destroy(&child->Object());
}

dw::SceneObject* InstantiateKind(const std::string& name) {
  return dw::Instantiate(PrefabS::Load("Objects/" + name));
}

}  // namespace

// Leaves only the look of a pick-up: with its Objects component and box collider still on, the
// copy in the hand could be picked up again.
void StripPickup(dw::SceneObject& copy) {
  if (auto* item = copy.GetComponent<Objects>()) dw::Destroy(item);
  if (auto* box = copy.GetComponent<dw::BoxCollider>()) dw::Destroy(box);
}

std::string ShortestDecimal(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

FPSController* LivePlayer() { return StaticS::_FPSController.Get(); }

void Objects::_OnTap() {
  FPSController* player = LivePlayer();
  if (!player) return;
  dw::Vec3 from = GetTransform().Position();
  // Measures from the centre of the drawn shape instead of the object's origin, for models whose
  // origin lies elsewhere. Without a renderer there is no such centre, and the tap does nothing.
  if (boundsCenter) {
    auto* renderer = Object().GetComponent<dw::MeshRenderer>();
    if (!renderer) return;
    from = dw::Vec3(renderer->WorldBoundingSphere());
  }
  if (glm::distance(from, player->GetTransform().Position()) <= kTapDistance) _Action();
}

void Objects::OnTriggerEnter(dw::Collider& other) {
  if (triggerOn && other.Tag() == "Player") _Action();
}

std::string Objects::_GetInfoAboutItem() { return ""; }

std::string Objects::_GetInfoAboutWeapon() {
  const Weapons* w = Object().GetComponent<Weapons>();
  if (!w) return "";
  return TranslateTex::Text(kTextDamage) + ": " + std::to_string(w->_Damage) + "\n" +
         TranslateTex::Text(kTextMagazine) + ": " + std::to_string(w->_magazinCount) + "\n" +
         TranslateTex::Text(kTextSpeed) + ": " + ShortestDecimal(w->_speedShoot) + "\n" +
         TranslateTex::Text(kTextType) + ": " + TranslateGameItems::_TranslateWeaponType(w->_typeAmmo);
}

// Spends one unit and returns what is left, which the backpack window writes into the row: 3 held
// becomes 2. At 0 the count stays and a message appears; a kind with no entry returns 0 silently.
int Objects::_ActionInBackpack() {
  std::shared_ptr<BackPacks> entry = FindEntry(_Name);
  if (!entry) return 0;
  if (entry->_Count > 0) {
    --entry->_Count;
  } else if (!_MessageItemOut) {
    // Kept in a member so that further uses at 0 do not stack messages while this one is still
    // held.
    _MessageItemOut = StaticS::_Message(TranslateTex::Text(kTextItemDepleted), kDepletedMessageSeconds, "");
  }
  return entry->_Count;
}

int Objects::_GetCountInBackPack() {
  std::shared_ptr<BackPacks> entry = FindEntry(_Name);
  return entry ? entry->_Count : 0;
}

void Objects::_AddToBackPack() {
  PrefabS::LoadAsync("Sounds/Standart/item", GetTransform().Position());
  // Booked before the event goes out, so a listener that reads the inventory finds the new total.
  AddToInventory(_Name, _Count);
  EventManager::TriggerEvent("updateBackPack", std::string(_Name));
  Object().SetActive(false);
  dw::Destroy(&Object());
}

// The shoot panel closes before the hand is looked up, so it goes even if there is no hand to
// fill. The tool's name is set last, after the old model is gone.
void Objects::_SetTool() {
  _destroyShootObject();
  FPSController* player = LivePlayer();
  if (!player) return;
  dw::SceneObject* hand = player->_pointWeapon.Get();
  if (!hand) return;
  DestroyChildren(*hand);
  if (dw::SceneObject* copy = InstantiateKind(_Name)) {
    copy->GetTransform().SetParent(&hand->GetTransform(), false);
    copy->GetTransform().SetLocalPosition({0, 0, 0});
    StripPickup(*copy);
  }
  if (valueTool* tool = player->_valueTool.Get()) tool->_name = _Name;
}

void Objects::_SetWeapon() {
  _destroyToolObject();
  FPSController* player = LivePlayer();
  if (!player) return;
  dw::SceneObject* hand = player->_pointWeapon.Get();
  if (!hand) return;
  DestroyChildren(*hand);
  dw::SceneObject* copy = InstantiateKind(_Name);
  if (!copy) return;
  // The figures move from the copy's Weapons component to the player's valueWeapon, which also
  // keeps a handle to the model in the hand.
  if (valueWeapon* held = player->_valueWeapon.Get()) {
    if (const Weapons* w = copy->GetComponent<Weapons>()) {
      held->_magazinCount = w->_magazinCount;
      held->_Damage = w->_Damage;
      held->_typeAmmo = w->_typeAmmo;
      held->_timeReload = w->_timeReload;
      held->_speedShoot = w->_speedShoot;
    }
    held->_weapon = copy;
  }
  StripPickup(*copy);
  copy->GetTransform().SetParent(&hand->GetTransform(), false);
  copy->GetTransform().SetLocalPosition({0, 0, 0});
}

void Objects::_createShootCanvas() {
  FPSController* player = LivePlayer();
  valueWeapon* held = player ? player->_valueWeapon.Get() : nullptr;
  if (!held) return;
  OpenShootPanel(*held);
}

void Objects::_destroyShootObject() {
  FPSController* player = LivePlayer();
  valueWeapon* held = player ? player->_valueWeapon.Get() : nullptr;
  if (held) CloseShootPanel(*held);
}

// Clears only the name; the tool's model leaves the hand when _SetWeapon destroys the hand's
// children.
void Objects::_destroyToolObject() {
  FPSController* player = LivePlayer();
  valueTool* tool = player ? player->_valueTool.Get() : nullptr;
  if (tool && !tool->_name.empty()) tool->_name = "";
}

}  // namespace duskwell
