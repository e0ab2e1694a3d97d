/*
 * Plays the step and blow sounds on request; an unset source is simply skipped.
 */
#include "game/characters/BotSounds.h"

#include "engine/audio/audio_source.h"

namespace duskwell {

void BotSounds::_Step() {
  if (dw::AudioSource* s = _StepSource.Get()) s->Play();
}

void BotSounds::_Kick() {
  if (dw::AudioSource* s = _KickSource.Get()) s->Play();
}

}  // namespace duskwell
