#include "game/register_game.h"

#include "game/characters/register.h"
#include "game/core/register.h"
#include "game/items/register.h"
#include "game/player/register.h"

namespace duskwell {

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterPlayerComponents();
  RegisterCharacterComponents();
  RegisterItemComponents();
}

}  // namespace duskwell
