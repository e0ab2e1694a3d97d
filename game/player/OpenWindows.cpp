/*
 * Keeps one static list of window handles, the latest opened at the back, and decides from it who
 * may use a released key. Handles do not own the windows, so Top skips those that are gone or
 * inactive. Windows ask CloseKeyUp, openers ask OpenKeyUp.
 */
#include "game/player/OpenWindows.h"

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/actions.h"
#include "game/core/GameActions.h"
#include "engine/object/handle.h"
#include "engine/object/scene_object.h"
#include "game/core/StaticS.h"

namespace duskwell {
namespace {

std::vector<dw::Handle<dw::Component>>& Stack() {
  static std::vector<dw::Handle<dw::Component>> stack;
  return stack;
}

bool Live(const dw::Handle<dw::Component>& h) {
  const dw::Component* c = h.Get();
  return c && !c->Object().Destroying() && c->Object().ActiveInHierarchy();
}

}  // namespace

void OpenWindows::Opened(dw::Component& window) {
  // Removing it first moves a window that is already listed to the top instead of listing it
  // twice.
  Closed(window);
  Stack().emplace_back(&window);
}

void OpenWindows::Closed(const dw::Component& window) {
  std::erase_if(Stack(), [&](const dw::Handle<dw::Component>& h) { return !h || h.Get() == &window; });
}

dw::Component* OpenWindows::Top() {
  auto& stack = Stack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (Live(*it)) return it->Get();
  return nullptr;
}

bool OpenWindows::CloseKeyUp(const dw::Component& window, std::string_view ownAction) {
  if (Top() != &window) return false;
  const bool own = !ownAction.empty() && dw::Actions::TakeReleased(ownAction);
  return own || dw::Actions::TakeReleased(actions::kBack);
}

bool OpenWindows::OpenKeyUp(std::string_view action) {
  // Looks without taking, so a refused release is left for the open window's CloseKeyUp.
  if (!dw::Actions::Released(action) || AnyOpen() || StaticS::_GamePause) return false;
  return dw::Actions::TakeReleased(action);
}

void OpenWindows::Reset() { Stack().clear(); }

}  // namespace duskwell
