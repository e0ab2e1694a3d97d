// The bot's day in the hotel lobby before the night: as a player would, it greets the doorman
// and steps up to the trader's counter, stands still while each staged dialogue runs, then goes
// on to the start of the night.
#include <algorithm>

#include "app/autoplay/autoplay_bot.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/object/scene.h"
#include "game/characters/dialogs/Dialogs.h"
#include "game/core/StaticS.h"

namespace duskwell {
namespace {

constexpr float kTalkGiveUp = 20;  // a dialogue not started after this long is left [s]

// The staff's dialogues a player walks up to, when they would start now.
bool WorthATalk(const Dialogs& d) {
  if (!d.Object().ActiveInHierarchy() || d._StateDialog != 0) return false;
  if (dynamic_cast<const TraderJames*>(&d)) return StaticS::_TaskCurrentID == 0;
  if (dynamic_cast<const Noobasik*>(&d)) return StaticS::_TaskCurrentID >= 0;
  return false;
}

}  // namespace

std::optional<dw::Vec3> AutoplayBot::DayTalkTarget(dw::Scene& scene, const dw::Vec3& me) {
  const float now = dw::Time::time;
  if (talk_ && (!talk_->Object().ActiveInHierarchy() || talk_->_StateDialog != 0 || now - talkSince_ > kTalkGiveUp)) {
    talked_.push_back(talk_);
    talk_ = nullptr;
  }
  if (!talk_) {
    float best = 1e9f;
    for (Dialogs* d : scene.FindObjectsOfType<Dialogs>()) {
      if (std::find(talked_.begin(), talked_.end(), d) != talked_.end() || !WorthATalk(*d)) continue;
      const float far = glm::distance(d->GetTransform().Position(), me);
      if (far < best) best = far, talk_ = d;
    }
    if (!talk_) return std::nullopt;
    talkSince_ = now;
    dw::Trace::Line("autoplay", "talk to " + talk_->Object().Name());
  }
  dw::Vec3 at = talk_->GetTransform().Position();
  at.y = me.y;  // the volume's middle, on the floor the player walks
  return at;
}

}  // namespace duskwell
