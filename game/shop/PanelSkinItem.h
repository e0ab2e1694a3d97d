#pragma once
// One tile of the skin shop: the skin's picture, its price and a lock while it is not owned.
#include <memory>
#include <optional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/player/MySkin.h"

namespace dw {
class Image;
class Material;
class Text;
}  // namespace dw

namespace duskwell {

class SkinsShop;

// Marks the shop's preview camera: only its pictures become tiles.
class CameraSkinClass : public dw::Component {};

// The shop's copy of a skin template's data (the template itself stays untouched).
struct SkinValues {
  std::string nameSkin;
  int lifes = 1;
  float speed = 4, power = 1, coolDown = 4, jumpHeight = 1;
  int moneyToUnlock = 0;
  bool stateUnlock = false;
};

class PanelSkinItem : public dw::Component {
 public:
  // Set in the template.
  dw::Handle<dw::Image> _Image;
  dw::Handle<dw::Text> _Text;
  dw::Handle<dw::SceneObject> _ImageLock;
  // Set by the shop.
  std::string _PrefabMaterialPath;
  std::shared_ptr<const dw::Material> _Material;
  bool _ReadyRender = false;
  dw::Handle<SkinsShop> _SkinsShop;
  std::optional<SkinValues> _SkinData;

  // Bound to the tile's button: selects this tile in its shop.
  void _Click();

  [[nodiscard]] bool Owned() const { return _SkinData && _SkinData->stateUnlock; }
  void ShowOwned();  // hides the lock and the price
};

}  // namespace duskwell
