/*
 * Entering the zone only writes the call signal into the state of the chosen characters; each one
 * reacts in its own update.
 */
#include "game/characters/CallEnemyZone.h"

#include "engine/core/trace.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "engine/physics/collider.h"
#include "game/characters/ChasingEnemy.h"

namespace duskwell {
namespace {

void Call(Bots& bot) {
  // A dying or sinking enemy has to keep its state, since the signal would turn into hunting and
  // interrupt its death.
  if (auto* enemy = dynamic_cast<ChasingEnemy*>(&bot); enemy && enemy->Dying()) return;
  bot._State = CallEnemyZone::kCallSignal;
  dw::Trace::Line("enemies", "called " + bot.Object().Name());
}

}  // namespace

void CallEnemyZone::OnTriggerEnter(dw::Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  if (_CallAllEnemy) _CallAllEnemyVoid();
  if (!_Bots.empty()) _CallEnemysSetup2();
}

void CallEnemyZone::_CallAllEnemyVoid() {
  for (Bots* bot : GetScene().FindObjectsOfType<Bots>())
    if (bot->Object().CompareTag("BotEnemy")) Call(*bot);
}

void CallEnemyZone::_CallEnemysSetup2() {
  // Empty handles are skipped, and an enemy already called by _CallAllEnemyVoid just gets the same
  // state again.
  for (const dw::Handle<Bots>& h : _Bots)
    if (Bots* bot = h.Get()) Call(*bot);
}

}  // namespace duskwell
