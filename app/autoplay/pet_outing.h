#pragma once
// The bot's outing with a pet in the lobby: buys a pet box at the counter (or takes the one it
// holds), summons the pet from the backpack window, walks it to the school's trainer and sends
// it to school through the pet window, then waits for the lessons. Input only.
#include <string>

#include "engine/object/handle.h"

namespace dw {
class Scene;
class SceneObject;
}  // namespace dw

namespace duskwell {

class AutoplayBot;

class PetOuting {
 public:
  // True while the outing runs this frame (the lobby's own steps wait).
  bool Frame(AutoplayBot& bot, dw::Scene& scene);
  // "<kind>:<skill>" once a pet went to school, "none" when the outing could not start.
  [[nodiscard]] const std::string& Summary() const { return summary_; }

 private:
  enum Stage { kLook, kWalkShop, kBuy, kGift, kOpen, kSelect, kUse, kWalkSchool, kTap, kChoose, kLessons, kDone };
  void End(AutoplayBot& bot, const std::string& why);

  Stage stage_ = kLook;
  std::string box_;  // the pet box kind the bot uses
  dw::Handle<dw::SceneObject> shop_;
  bool keyDown_ = false;
  float next_ = 0;
  float giveUpAt_ = 0;
  std::string summary_;
};

}  // namespace duskwell
