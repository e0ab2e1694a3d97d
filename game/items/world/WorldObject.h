#pragma once
// What the level objects that are not picked up share: the held tool, messages shown at most
// once, a tap acted on only after on-screen buttons had their say, one-shot effects.
#include <string>

#include "engine/core/math.h"
#include "engine/object/handle.h"
#include "engine/object/sequence.h"
#include "game/items/Objects.h"

namespace dw {
class SceneObject;
}  // namespace dw

namespace duskwell {

// Kind name of the tool in the player's hand, "" when none or no player.
std::string HeldTool();

// Shows TranslateTex `textId` (+ `suffix`) for 2 s unless `shown` still holds a message on screen.
void ShowOnce(dw::Handle<dw::SceneObject>& shown, int textId, const std::string& suffix = {});
void ShowMessage(int textId);

// Places a pooled template at a point when it exists; missing effects are left out quietly.
dw::SceneObject* PlaceIfPresent(const std::string& path, const dw::Vec3& at);
// Plays a one-shot sound template at a point (background load).
void PlaySoundAt(const std::string& path, const dw::Vec3& at);

// Doors and shop items: a tap acts 0.05 s later, and only if no on-screen button took it.
class DeferredTapObject : public Objects {
 public:
  static constexpr float kTapDelay = 0.05f;
  void _Action() override { StartSequence(ActWhenAllowed()); }
  // The act itself, without the delay.
  virtual void Act() = 0;

 private:
  dw::Sequence ActWhenAllowed();
};

}  // namespace duskwell
