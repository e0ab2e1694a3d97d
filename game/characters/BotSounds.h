#pragma once
// Sounds driven by a character model's animation events: "_Step" at each foot contact of the
// walk, "_Kick" at the blow of the attack. Sits on the object with the animator.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class AudioSource;
}

namespace duskwell {

class BotSounds : public dw::Component {
 public:
  dw::Handle<dw::AudioSource> _StepSource;  // none: silent steps
  dw::Handle<dw::AudioSource> _KickSource;  // none: silent blows

  void _Step();
  void _Kick();
};

}  // namespace duskwell
