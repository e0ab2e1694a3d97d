/*
 * Describes the skin shop's components to the engine's registry by name, with the fields that data
 * can fill and the operations that buttons can call. Each member is registered under its C++ name,
 * so a rename in a class has to consider the string here too.
 */
#include "game/shop/register.h"

#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/shop/PanelSkinItem.h"
#include "game/shop/ShopTrigger.h"
#include "game/shop/SkinsShop.h"

namespace duskwell {

void RegisterShopComponents() {
  auto& r = dw::ComponentRegistry::Get();
  // A marker with no data; the shop's capture filter only checks whether it is present.
  r.Register<CameraSkinClass>("CameraSkinClass");
  // The _store handle is left out because it is set only at run time, when the area opens its
  // window.
  r.Register<ShopTrigger>("ShopTrigger")
      .Field("_path", &ShopTrigger::_path)
      .Field("_SetupBody", &ShopTrigger::_SetupBody)
      .Field("_SetupLegs", &ShopTrigger::_SetupLegs)
      .Field("_SetupFull", &ShopTrigger::_SetupFull);
  // Only the template's own parts are listed; path, material, data and shop are filled in by
  // MakeTiles.
  r.Register<PanelSkinItem>("PanelSkinItem")
      .Field("_Image", &PanelSkinItem::_Image)
      .Field("_Text", &PanelSkinItem::_Text)
      .Field("_ImageLock", &PanelSkinItem::_ImageLock)
      .Operation("_Click", &PanelSkinItem::_Click);
  // The folder and body-part flags are fields here as well, for a shop that is opened without a
  // ShopTrigger to set them. The selection, tile list and message window are run-time state and
  // stay out.
  r.Register<SkinsShop>("SkinsShop")
      .Field("_path", &SkinsShop::_path)
      .Field("_SetupBody", &SkinsShop::_SetupBody)
      .Field("_SetupLegs", &SkinsShop::_SetupLegs)
      .Field("_SetupFull", &SkinsShop::_SetupFull)
      .Field("_CameraSkin", &SkinsShop::_CameraSkin)
      .Field("_MeshRendererBody", &SkinsShop::_MeshRendererBody)
      .Field("_MeshRendererLegs", &SkinsShop::_MeshRendererLegs)
      .Field("_MeshRendererFull", &SkinsShop::_MeshRendererFull)
      .Field("_content", &SkinsShop::_content)
      .Field("_ButtonBuy", &SkinsShop::_ButtonBuy)
      .Field("_ButtonUse", &SkinsShop::_ButtonUse)
      .Field("_ImageHeroSelect", &SkinsShop::_ImageHeroSelect)
      .Field("_TextPrice", &SkinsShop::_TextPrice)
      .Field("_TextDesk", &SkinsShop::_TextDesk)
      .Field("_TextMoney", &SkinsShop::_TextMoney)
      .Field("_columns", &SkinsShop::_columns)
      .Field("_spacing", &SkinsShop::_spacing)
      .Operation("_BuySkin", &SkinsShop::_BuySkin)
      .Operation("_UseSelectSkin", &SkinsShop::_UseSelectSkin)
      .Operation("_Close", &SkinsShop::_Close);
}

}  // namespace duskwell
