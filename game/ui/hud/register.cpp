/*
 * Enters the level interface's components in the component registry under text names, with the
 * fields and methods that are reachable by name. Counters that have just a text and a refresh
 * method share one helper, and the rest are written out.
 */
#include "game/ui/hud/register.h"

#include "engine/reflect/registry.h"
#include "engine/ui/text.h"
#include "game/ui/hud/HudCounters.h"
#include "game/ui/hud/Podskazka.h"
#include "game/ui/hud/SceneHelpers.h"

namespace duskwell {
namespace {
// C must have an accessible _text member. The method's name is passed separately, because a member
// pointer does not carry it.
template <class C>
void RegisterCounter(const char* name, void (C::*refresh)(), const char* refreshName) {
  dw::ComponentRegistry::Get().Register<C>(name).Field("_text", &C::_text).Operation(refreshName, refresh);
}
}  // namespace

void RegisterHudComponents() {
  auto& r = dw::ComponentRegistry::Get();
  r.Register<CanvasMain>("CanvasMain");
  // Written out because the helper registers only _text, and Money also needs its list of coins.
  r.Register<Money>("Money").Field("_text", &Money::_text).Field("_coins", &Money::_coins).Operation(
      "changeMoney", &Money::changeMoney);
  RegisterCounter<Lifes>("Lifes", &Lifes::changeLifes, "changeLifes");
  RegisterCounter<Food>("Food", &Food::changeFood, "changeFood");
  RegisterCounter<Water>("Water", &Water::changeWater, "changeWater");
  r.Register<Podskazka>("Podskazka")
      .Field("_Time", &Podskazka::_Time)
      .Operation("_Click", &Podskazka::_Click)
      .Operation("_UpdateText", &Podskazka::_UpdateText);
  r.Register<PodskazkaAction>("PodskazkaAction");
  r.Register<NoRender>("NoRender");
  r.Register<HideAndroid>("HideAndroid");
  r.Register<HideDesctop>("HideDesctop");
  // The class is empty, but registering it keeps its name known to the registry.
  r.Register<HideWebgl>("HideWebgl");
  r.Register<KeyHelp>("KeyHelp");
  r.Register<DeviceInfo>("DeviceInfo").Field("_Text", &DeviceInfo::_Text);
  // Running sums are registered alongside the published figures.
  r.Register<FPS>("FPS")
      .Field("fpsText", &FPS::fpsText)
      .Field("deltaTime", &FPS::deltaTime)
      .Field("_Updates", &FPS::_Updates)
      .Field("_UpdatesCols", &FPS::_UpdatesCols)
      .Field("_TimeUpd", &FPS::_TimeUpd)
      .Field("_FixUpdatesCols", &FPS::_FixUpdatesCols)
      .Field("_FixTimeUpd", &FPS::_FixTimeUpd)
      .Field("_FixUpdates", &FPS::_FixUpdates);
  r.Register<SizeByDistance>("SizeByDistance")
      .Field("transform", &SizeByDistance::transform)
      .Field("_Log", &SizeByDistance::_Log);
  r.Register<WaterMovement>("WaterMovement");
}

}  // namespace duskwell
