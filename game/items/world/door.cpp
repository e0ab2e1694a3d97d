/*
 * Switches a door leaf between two headings. Taps, the open and close operations and the trigger
 * all end in Turn, which sets the angle in one step and asks for the sound.
 */
#include "game/items/world/door.h"

#include "engine/object/scene.h"
#include "engine/physics/collider.h"
#include "engine/resources/instantiate.h"
#include "game/core/PrefabS.h"

namespace duskwell {

void door::OnCreate() { AngleY = GetTransform().LocalEulerAngles().y; }

void door::Turn(bool open) {
  Open = open;
  dw::Vec3 e = GetTransform().LocalEulerAngles();
  // Counted from the stored closed heading, so repeated opening does not add up: closed at 30 with
  // Angle 90, open is 120 each time.
  e.y = open ? AngleY + Angle : AngleY;
  GetTransform().SetLocalEulerAngles(e);
  PlayDoorSound();
}

void door::Act() { Turn(!Open); }
void door::_OpenDoor() { Turn(true); }
void door::_CloseDoor() { Turn(false); }

void door::PlayDoorSound() {
  if (_sound) return;
  const dw::Quat none(1, 0, 0, 0);
  _sound = dw::Instantiate(PrefabS::Load("Sounds/Standart/Door"), GetTransform().Position(), none);
}

void door::OnTriggerEnter(dw::Collider& other) {
  const dw::SceneObject& who = other.Object();
  if (who.CompareTag("Bot") || who.CompareTag("BotEnemy") || who.CompareTag("Pet")) StartSequence(LetThrough());
}

dw::Sequence door::LetThrough() {
  _OpenDoor();
  co_await dw::Wait(kPassSeconds);
  _CloseDoor();
}

}  // namespace duskwell
