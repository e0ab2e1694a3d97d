/*
 * Makes the item classes known to the component registry by name, so that their fields and
 * operations can be reached through it. Objects is registered first because the kinds name it as
 * their parent; then come the weapons, the other kinds, the world objects and last the belt and
 * backpack window. It also adds the open backpack to the conditions that block looking around.
 */
#include "game/items/register.h"

#include "engine/reflect/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/items/BackPack.h"
#include "game/items/ItemViews.h"
#include "game/items/Keepsakes.h"
#include "game/items/Objects.h"
#include "game/items/Poyas.h"
#include "game/items/WeaponKinds.h"
#include "game/items/Weapons.h"
#include "game/items/coin.h"
#include "game/items/kinds/Consumables.h"
#include "game/items/kinds/PetBoxes.h"
#include "game/items/kinds/Tools.h"
#include "game/player/FPSController.h"

namespace duskwell {

// Declared here by hand, so the name and parameters must match the definition or linking fails.
void RegisterWorldObjects();  // world/register_world.cpp

namespace {

// The unnamed namespace keeps this helper apart from the one of the same name in WeaponKinds.cpp.
// Inherit ties a kind to the entry for Objects, which is why kinds list no fields of their own
// here.
template <class Kind>
void RegisterKind(const char* name) {
  dw::ComponentRegistry::Get().Register<Kind>(name).Inherit("Objects");
}

}  // namespace

void RegisterItemComponents() {
  // The lambda reads BackPack::instance each time it is asked, so the answer follows the window
  // opening and closing.
  FPSController::LookBlockers()["BackPack"] = [] { return static_cast<bool>(BackPack::instance); };
  auto& registry = dw::ComponentRegistry::Get();
  // _Action and _AddToBackPack are virtual, so calling them through these base pointers still runs
  // the override of the actual kind, for example the _Action of coin.
  registry.Register<Objects>("Objects")
      .Field("_Ico", &Objects::_Ico)
      .Field("_Name", &Objects::_Name)
      .Field("_Count", &Objects::_Count)
      .Field("triggerOn", &Objects::triggerOn)
      .Field("backPackUse", &Objects::backPackUse)
      .Field("boundsCenter", &Objects::boundsCenter)
      .Operation("_Action", &Objects::_Action)
      .Operation("_AddToBackPack", &Objects::_AddToBackPack);
  // Weapons holds the stats of a weapon template and is a separate component from the Weapon item
  // kinds, despite the similar name.
  registry.Register<Weapons>("Weapons")
      .Field("_magazinCount", &Weapons::_magazinCount)
      .Field("_speedShoot", &Weapons::_speedShoot)
      .Field("_timeReload", &Weapons::_timeReload)
      .Field("_typeAmmo", &Weapons::_typeAmmo)
      .Field("_Damage", &Weapons::_Damage);
  RegisterWeaponKinds();

  RegisterKind<coin>("coin");
  RegisterKind<bookred>("bookred");
  RegisterKind<bread>("bread");
  RegisterKind<cube>("cube");
  RegisterKind<football>("football");
  RegisterKind<guitar>("guitar");
  RegisterKind<lampRoundTable>("lampRoundTable");
  RegisterKind<mushroom>("mushroom");
  RegisterKind<oldphone>("oldphone");
  RegisterKind<pan>("pan");
  RegisterKind<radio>("radio");
  RegisterKind<toaster>("toaster");
  RegisterKind<toybear>("toybear");
  RegisterKind<tv>("tv");
  RegisterKind<wheel>("wheel");
  RegisterKind<wood>("wood");
  RegisterKind<apple>("apple");
  RegisterKind<raspberries01>("raspberries01");
  RegisterKind<hotdog01>("hotdog01");
  RegisterKind<sandwich01>("sandwich01");
  RegisterKind<burger01>("burger01");
  RegisterKind<chocolateBar01>("chocolateBar01");
  RegisterKind<cupCola01>("cupCola01");
  RegisterKind<drinkSmall>("drinkSmall");
  RegisterKind<axe>("axe");
  RegisterKind<hammer>("hammer");
  RegisterKind<key_black>("key_black");
  RegisterKind<key_blue>("key_blue");
  RegisterKind<key_green>("key_green");
  RegisterKind<key_orange>("key_orange");
  RegisterKind<key_yellow>("key_yellow");
  RegisterKind<arcticFox1Store>("arcticFox1Store");
  RegisterKind<cat1Store>("cat1Store");
  RegisterKind<dog1Store>("dog1Store");
  RegisterWorldObjects();

  // The on-screen button can reach _ShowBackPack through this entry, without the key check in
  // Update.
  registry.Register<Poyas>("Poyas")
      .Field("_Content", &Poyas::_Content)
      .Operation("_ShowBackPack", &Poyas::_ShowBackPack);
  registry.Register<ItemPoyas>("ItemPoyas").Field("_Image", &ItemPoyas::_Image).Field("_Text", &ItemPoyas::_Text);
  registry.Register<BackPack>("BackPack")
      .Field("_Content", &BackPack::_Content)
      .Field("_ImageSelect", &BackPack::_ImageSelect)
      .Field("_ButtonSelect", &BackPack::_ButtonSelect)
      .Field("_InfoItem", &BackPack::_InfoItem)
      .Operation("_SelectUse", &BackPack::_SelectUse)
      .Operation("_Close", &BackPack::_Close);
  registry.Register<ItemBackPack>("ItemBackPack")
      .Field("_Count", &ItemBackPack::_Count)
      .Field("_Ico", &ItemBackPack::_Ico)
      .Field("_Desc", &ItemBackPack::_Desc)
      .Operation("_Click", &ItemBackPack::_Click);
}

}  // namespace duskwell
