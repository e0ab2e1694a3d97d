/*
 * Feeds a table of control names and default bindings to the engine's action system, and decides
 * whether desktop-style input applies.
 */
#include "game/core/GameActions.h"

#include <string>

#include "engine/input/actions.h"
#include "engine/input/input.h"
#include "game/core/StaticS.h"

namespace duskwell::actions {

void DefineGameActions() {
  struct Default {
    std::string_view name;
    std::vector<std::string> bindings;
  };
  // One input may serve several actions: pad:a is both jump and menu press, and the left stick
  // both moves and steps through menus. Which meaning counts depends on the action the caller asks
  // about.
  const Default defaults[] = {
      {kMoveForward, {"key:w"}},
      {kMoveBack, {"key:s"}},
      {kMoveLeft, {"key:a"}},
      {kMoveRight, {"key:d"}},
      {kMove, {"stick:left"}},
      {kLook, {"stick:right"}},
      {kJump, {"key:space", "pad:a"}},
      {kInteract, {"key:e", "pad:x"}},
      {kBackpack, {"key:b", "pad:y"}},
      {kFire, {"mouse:left", "pad:righttrigger"}},
      {kReload, {"key:r", "pad:rightshoulder"}},
      {kAutoFire, {"key:t", "pad:back"}},
      {kHint, {"key:n", "pad:leftshoulder"}},
      {kSettings, {"key:o", "pad:start"}},
      {kBack, {"key:escape", "pad:b"}},
      {kFullscreen, {"key:f11"}},
      {kMenuUp, {"key:up", "pad:dpup", "pad:lefty-"}},
      {kMenuDown, {"key:down", "pad:dpdown", "pad:lefty+"}},
      {kMenuLeft, {"key:left", "pad:dpleft", "pad:leftx-"}},
      {kMenuRight, {"key:right", "pad:dpright", "pad:leftx+"}},
      {kMenuPress, {"key:return", "pad:a"}},
  };
  for (const Default& d : defaults) dw::Actions::Define(std::string(d.name), d.bindings);
}

// A pad in use on a "mobile" device is enough to return true, so the answer can change during play
// and should be asked afresh.
bool KeyboardAndMouse() { return StaticS::_Device != "mobile" || dw::Input::PadInUse(); }

}  // namespace duskwell::actions
