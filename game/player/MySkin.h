#pragma once
// Dresses the player's model in its skins (legs, body, full skin with the head). A skin is the
// resource path "Skins/Players/<n>": a material and a template carrying SkinData.
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Material;
class SkinnedMeshRenderer;
}  // namespace dw

namespace duskwell {

// The shop data of one skin, on the skin's template.
class SkinData : public dw::Component {
 public:
  std::string nameSkin;
  std::string description;
  int lifes = 1;
  float speed = 4;        // [m/s]
  float power = 1;        // base damage against breakable objects
  float coolDown = 4;     // shown in the shop only
  float jumpHeight = 1;   // [m] above the take-off point
  int moneyToUnlock = 0;  // price in coins
  bool stateUnlock = false;

  // The SkinData of the template at `path`; nullptr (logged with the path) when missing.
  static const SkinData* Find(const std::string& path);
};

class MySkin : public dw::Component {
 public:
  static inline std::string _PrefabPlayer = "Skins/Players/0";      // full skin: head and statistics
  static inline std::string _PrefabPlayerBody = "Skins/Players/0";
  static inline std::string _PrefabPlayerLegs = "Skins/Players/0";

  // Set in the template: the model's renderer (slots legs, body, head) and the hidden head.
  dw::Handle<dw::SkinnedMeshRenderer> _SkinnedMeshRenderer;
  std::shared_ptr<const dw::Material> _hideHead;

  // A skin path that names no skin (an old or edited save) becomes "Skins/Players/0", logged;
  // otherwise the player would have no lives and an undressed model.
  static void FallBackFromUnknownSkins();
  static void ResetStatics() { _PrefabPlayer = _PrefabPlayerBody = _PrefabPlayerLegs = "Skins/Players/0"; }

  void Start() override;
  void OnDestroy() override;

  void ApplySkins();  // raises "changeMySkinOther"
  void ShowHead();
  void HideHead();

  static constexpr int kLegsSlot = 0, kBodySlot = 1, kHeadSlot = 2;

 private:
  void Dress(std::shared_ptr<const dw::Material> head);
};

}  // namespace duskwell
