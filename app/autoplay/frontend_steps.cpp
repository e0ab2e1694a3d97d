// The bot's steps before the hotel: the consent question and the main menu, answered and pressed
// as a person would once each screen has shown.
#include <string>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/ui_targets.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/object/scene.h"

namespace duskwell {

// Presses the first of `operations` whose button is on screen; false when none is.
bool AutoplayBot::PressFirst(dw::Scene& scene, std::initializer_list<const char*> operations) {
  if (dw::Time::time < nextAction_) return false;
  for (const char* op : operations) {
    dw::SceneObject* button = autoplay::FindButton(scene, op);
    if (!button) continue;
    if (auto at = autoplay::ScreenCentre(*button)) {
      dw::Trace::Line("autoplay", std::string("press ") + op);
      Press(*at);
      nextAction_ = dw::Time::time + 3;  // the answer's scene change or window is under way
      return true;
    }
  }
  return false;
}

void AutoplayBot::Consent(dw::Scene& scene) { PressFirst(scene, {"_ClickYes"}); }

// The rating window of a returning player is put off first; then Play.
void AutoplayBot::MainMenu(dw::Scene& scene) {
  if (VisitShop(scene)) return;
  PressFirst(scene, {"_ButtonLater", "_Play"});
}

}  // namespace duskwell
