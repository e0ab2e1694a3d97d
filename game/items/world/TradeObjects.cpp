/*
 * Displays goods and sells them. ShowGoods waits two seconds, then places a model and a price
 * label on the object. A tap passes the distance check in _OnTap, then the inherited delayed
 * _Action, and ends in Act, which makes all its checks before it changes coins or inventory.
 * One-copy goods also go through OpenGift, and the save comes last, once everything has changed.
 */
#include "game/items/world/TradeObjects.h"

#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "engine/physics/colliders.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/world_text.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/save/LoadSaveClass.h"
#include "game/items/BackPack.h"
#include "game/items/Inventory.h"
#include "game/player/FPSController.h"
#include "game/ui/messages/GiftWindows.h"

namespace duskwell {
namespace {

constexpr int kTextNotEnoughCoins = 16, kTextAlreadyHave = 29;
const dw::Vec3 kFarAway(-100000, -100000, -100000);

}  // namespace

void TradeObjects::OnCreate() { StartSequence(ShowGoods()); }

dw::Sequence TradeObjects::ShowGoods() {
  co_await dw::Wait(kDisplayDelay);
  dw::Transform& self = GetTransform();
  const dw::Vec3 at = self.Position();
  const dw::Quat turn = self.LocalRotation();
  if (dw::SceneObject* model = dw::Instantiate(PrefabS::Load("Objects/" + _nameObject), at, turn)) {
    model->GetTransform().SetParent(&self, true);
    StripPickup(*model);
  }
  if (dw::SceneObject* label = dw::Instantiate(PrefabS::Load("UI3D/text3Dprice"), &self, false)) {
    label->GetTransform().SetLocalPosition({0, kPriceHeight, 0});
    label->GetTransform().SetLocalScale(dw::Vec3(kPriceScale));
    if (dw::Text3D* text = label->GetComponentInChildren<dw::Text3D>()) {
      text->SetText(std::to_string(_Price));
      text->faceCamera = true;  // read from wherever the counter is approached
    }
  }
}

void TradeObjects::_OnTap() {
  FPSController* player = LivePlayer();
  // Without a live player the tap is dropped. The distance is measured at the tap and not again
  // when Act runs 0.05 s later.
  if (player && glm::distance(GetTransform().Position(), player->GetTransform().Position()) <= kTapDistance) _Action();
}

void TradeObjects::Act() {
  // Tested here and not in _OnTap, because the backpack may have opened during the tap delay.
  if (BackPack::instance) return;
  // A kind without a template could never be shown or used again: nothing is sold.
  if (dw::Resources::FindFile<dw::Template>("Objects/" + _nameObject).empty()) {
    dw::LogError("shop item '{}': _nameObject '{}' has no template Objects/{}; not sold", Object().Name(), _nameObject,
                 _nameObject);
    return;
  }
  std::shared_ptr<BackPacks> entry = FindEntry(_nameObject);
  // An entry can remain with a count of 0, so its existence alone does not block a new purchase.
  if (_oneCopy && entry && entry->_Count > 0) {
    ShowMessage(kTextAlreadyHave);
    return;
  }
  // The exact price is enough: at a price of 30, 30 coins buy and leave 0, while 29 only bring up
  // the message.
  if (StaticS::_Money < _Price) {
    ShowOnce(_message, kTextNotEnoughCoins);
    return;
  }
  StaticS::_Money -= _Price;
  EventManager::TriggerEvent("changeMoney");
  PlaySoundAt("Sounds/Standart/coin", GetTransform().Position());
  AddToInventory(_nameObject, _Count);
  EventManager::TriggerEvent("updateBackPack", std::string(_nameObject));
  if (_oneCopy) OpenGift();
  LoadSaveClass::_SaveData();
}

void TradeObjects::OpenGift() {
  // The icon is read from a far-off copy of the kind, so nothing shows in the level.
  const dw::Quat none(1, 0, 0, 0);
  dw::SceneObject* copy = dw::Instantiate(PrefabS::Load("Objects/" + _nameObject), kFarAway, none);
  std::shared_ptr<const dw::Sprite> icon;
  if (copy) {
    // The icon shares ownership of the sprite, so it stays valid after the copy is destroyed
    // below.
    if (const Objects* item = copy->GetComponent<Objects>()) icon = item->_Ico;
    copy->SetActive(false);
    dw::Destroy(copy);
  }
  // The gift window is optional: without its template the sale still stands and Act goes on to
  // save.
  if (dw::Resources::FindFile<dw::Template>("UI/ImageGift").empty()) return;
  if (dw::SceneObject* window = dw::Instantiate(PrefabS::Load("UI/ImageGift")))
    if (ImageGift* gift = window->GetComponent<ImageGift>())
      if (dw::Image* picture = gift->_ImageGift.Get(); picture && icon) picture->sprite = icon;
}

}  // namespace duskwell
