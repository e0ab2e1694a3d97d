/*
 * Looks up the object's animator once and plays the named state from a random offset; without an
 * animator nothing is played.
 */
#include "game/characters/RandomAnimation.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/object/scene_object.h"

namespace duskwell {

void RandomAnimation::Start() {
  _Animator = Object().GetComponent<dw::Animator>();
  if (dw::Animator* a = _Animator.Get()) a->Play(_nameAnimation, -1, dw::Random::Range(0.0f, 1.0f));
}

}  // namespace duskwell
