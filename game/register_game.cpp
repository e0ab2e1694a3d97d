#include "game/register_game.h"

#include "game/ads/register.h"
#include "game/characters/register.h"
#include "game/core/register.h"
#include "game/flow/hotel/register.h"
#include "game/flow/register.h"
#include "game/items/register.h"
#include "game/pets/register.h"
#include "game/player/register.h"
#include "game/ui/frontend/register.h"
#include "game/ui/messages/register.h"
#include "game/ui/windows/register.h"

namespace duskwell {

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterMessageComponents();
  RegisterPlayerComponents();
  RegisterCharacterComponents();
  RegisterItemComponents();
  RegisterPetComponents();
  RegisterFlowComponents();
  RegisterAdComponents();
  RegisterWindowComponents();
  RegisterFrontendComponents();
  RegisterHotelComponents();
}

}  // namespace duskwell
