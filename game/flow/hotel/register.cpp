/*
 * Makes the hotel mode's components known to the engine's component registry under fixed names.
 * Each Register call adds one component type; the Field and Operation calls chained to it add the
 * data members and methods that can be reached by name. The name strings are independent of the
 * C++ identifiers, so renaming a member in code leaves its registered name as it was.
 */
#include "game/flow/hotel/register.h"

#include "engine/navigation/navmesh_agent.h"
#include "engine/reflect/registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/characters/BlueMonster.h"
#include "game/flow/hotel/GameMode.h"
#include "game/flow/hotel/HotelLevel.h"
#include "game/flow/hotel/HotelMurderer.h"
#include "game/flow/hotel/HotelZones.h"
#include "game/flow/hotel/SelectMurder.h"

namespace duskwell {

void RegisterHotelComponents() {
  // Bound by reference, so the registrations land in the shared registry and not in a local copy.
  auto& r = dw::ComponentRegistry::Get();
  // LayOut reads _columns and _spacing, so the grid can change through these fields alone. The
  // template paths and the filler count are compile-time constants and have no field.
  r.Register<SelectMurderController>("SelectMurderController")
      .Field("content", &SelectMurderController::content)
      .Field("_textTitle", &SelectMurderController::_textTitle)
      .Field("_columns", &SelectMurderController::_columns)
      .Field("_spacing", &SelectMurderController::_spacing)
      .Field("_panel", &SelectMurderController::_panel)
      .Field("_foldButton", &SelectMurderController::_foldButton)
      .Field("_openTab", &SelectMurderController::_openTab)
      .Operation("_Fold", &SelectMurderController::_Fold)
      .Operation("_Unfold", &SelectMurderController::_Unfold);
  // The list overwrites _NumberTask on the entries it creates. The private changing_ flag is not
  // registered: it is run-time state that blocks a second press. The two operations are separate
  // because a tap on the lock must show a message and not choose the murderer.
  r.Register<SelectMurderItem>("SelectMurderItem")
      .Field("_NumberTask", &SelectMurderItem::_NumberTask)
      .Field("_icoMurder", &SelectMurderItem::_icoMurder)
      .Field("_lockImage", &SelectMurderItem::_lockImage)
      .Field("_Stars", &SelectMurderItem::_Stars)
      .Operation("_Click", &SelectMurderItem::_Click)
      .Operation("_ClickLock", &SelectMurderItem::_ClickLock);
  r.Register<GameMode>("GameMode")
      .Field("_Canvas", &GameMode::_Canvas)
      .Field("_Dropdown", &GameMode::_Dropdown)
      .Operation("_Play", &GameMode::_Play)
      .Operation("_Back", &GameMode::_Back);
  r.Register<LoadGameDuskwell>("LoadGameDuskwell");
  r.Register<DuskwellBotSkin>("DuskwellBotSkin")
      .Field("_SkinnedMeshRenderer", &DuskwellBotSkin::_SkinnedMeshRenderer)
      .Field("_HutMurder6", &DuskwellBotSkin::_HutMurder6)
      .Field("_HoodMurder7", &DuskwellBotSkin::_HoodMurder7);
  r.Register<DuskwellUpgradeBot>("DuskwellUpgradeBot");
  r.Register<DuskwellStartGame>("DuskwellStartGame")
      .Field("_spawn", &DuskwellStartGame::_spawn)
      .Field("_reSpawn", &DuskwellStartGame::_reSpawn)
      .Field("_murder", &DuskwellStartGame::_murder)
      .Field("_deleteObjects", &DuskwellStartGame::_deleteObjects)
      .Field("_showObjects", &DuskwellStartGame::_showObjects);
  r.Register<DuskwellZoneWin>("DuskwellZoneWin");
  r.Register<LoadDuskwellLobby>("LoadDuskwellLobby");
  r.Register<PromoMurder>("PromoMurder").Field("_TimeLeft", &PromoMurder::_TimeLeft);
  r.Register<PromoMurderShveicar>("PromoMurderShveicar").Field("_camera", &PromoMurderShveicar::_camera);
}

}  // namespace duskwell
