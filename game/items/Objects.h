#pragma once
// Base of every item kind: the tap distance rule, trigger pick-up, and the inventory, tool and
// weapon operations that kinds override. The virtual operations keep their slot order:
// _OnTap, _Action, then the ones declared here.
#include <memory>
#include <string>

#include "engine/object/handle.h"
#include "game/player/interactableObject.h"

namespace dw {
class Collider;
class SceneObject;
struct Sprite;
}  // namespace dw

namespace duskwell {

class FPSController;

class Objects : public interactableObject {
 public:
  // Farthest a tap may be from the player and still act [m].
  static constexpr float kTapDistance = 3.0f;

  std::shared_ptr<const dw::Sprite> _Ico;  // icon in the backpack window and on the belt
  std::string _Name;                       // kind name: inventory key and template "Objects/<_Name>"
  int _Count = 1;                          // units one pickup adds
  bool triggerOn = false;                  // acts when the player walks into its trigger
  bool backPackUse = false;                // the backpack window offers the use button
  bool boundsCenter = false;               // measure taps from the renderer's bounds centre

  void _OnTap() override;                          // 1: distance rule, then _Action
  virtual std::string _GetInfoAboutItem();         // 3: description, "" by default
  virtual std::string _GetInfoAboutWeapon();       // 4: stat text from this item's Weapons
  virtual int _ActionInBackpack();                 // 5: use one unit, returns the count left
  virtual int _GetCountInBackPack();               // 6
  virtual void _AddToBackPack();                   // 7: pick up and destroy this object
  virtual void _SetTool();                         // 8
  virtual void _SetWeapon();                       // 9
  virtual void _createShootCanvas();               // 10
  virtual void _destroyShootObject();              // 11
  virtual void _destroyToolObject();               // 12

  void OnTriggerEnter(dw::Collider& other) override;

  // The "Item depleted" message this object has on screen (none once it is gone).
  [[nodiscard]] dw::SceneObject* DepletedMessage() const { return _MessageItemOut.Get(); }

 private:
  dw::Handle<dw::SceneObject> _MessageItemOut;
};

// The live player controller, or nullptr.
FPSController* LivePlayer();

// Makes a copy of an item a model only (held in the hand, shown on a shop counter): it can no
// longer be tapped or picked up.
void StripPickup(dw::SceneObject& copy);

}  // namespace duskwell
