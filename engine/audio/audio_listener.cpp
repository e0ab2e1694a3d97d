/*
 * Keeps the listener known to its scene's audio system from creation until destruction.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/object/scene.h"

namespace dw {

void AudioListener::OnCreate() { GetScene().System<AudioSystem>().Add(this); }

void AudioListener::OnDestroy() { GetScene().System<AudioSystem>().Remove(this); }

}  // namespace dw
