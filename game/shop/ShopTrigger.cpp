/*
 * Opens one skin shop window when the player enters the area and hands it this area's folder and
 * body-part choice. The _store handle blocks a second window while the first one lives; once that
 * window is destroyed, entering again opens a new one.
 */
#include "game/shop/ShopTrigger.h"

#include "engine/object/scene.h"
#include "engine/physics/collider.h"
#include "engine/resources/instantiate.h"
#include "game/core/PrefabS.h"
#include "game/shop/SkinsShop.h"

namespace duskwell {

void ShopTrigger::OnTriggerEnter(dw::Collider& other) {
  if (!other.Object().CompareTag("Player") || _store) return;
  dw::SceneObject* window = dw::Instantiate(PrefabS::Load(SkinsShop::kTemplate), GetScene());
  SkinsShop* shop = window ? window->GetComponent<SkinsShop>() : nullptr;
  if (!shop) {
    if (window) dw::Destroy(window);
    return;
  }
  _store = dw::Handle<SkinsShop>(shop);
  // These values must arrive before the shop's Start reads them. The flags are copied even when
  // false, so an area selling only legs also switches off the shop's own default of _SetupFull =
  // true.
  shop->_path = _path;
  shop->_SetupBody = _SetupBody;
  shop->_SetupLegs = _SetupLegs;
  shop->_SetupFull = _SetupFull;
}

}  // namespace duskwell
