/*
 * Fills the engine's component registry with the game's components, one group at a time, and
 * connects the ads code to the consent answer. The connection is a function stored in
 * ADSprovider::policyValue, so the ads side needs no include of the consent screen.
 */
#include "game/register_game.h"

#include "game/ads/ADSprovider.h"
#include "game/ads/register.h"
#include "game/characters/register.h"
#include "game/characters/train/register.h"
#include "game/combat/register.h"
#include "game/core/register.h"
#include "game/flow/hotel/register.h"
#include "game/flow/register.h"
#include "game/items/register.h"
#include "game/pets/register.h"
#include "game/player/register.h"
#include "game/ui/frontend/Policy.h"
#include "game/ui/frontend/register.h"
#include "game/ui/hud/register.h"
#include "game/ui/messages/register.h"
#include "game/ui/windows/register.h"
#include "game/shop/register.h"

namespace duskwell {

// The stored lambda reads Policy::_Policy on each call instead of copying it here. An answer
// changed later, for example the -1 that the main menu's _Policy writes, is therefore seen without
// setting the hook again.
void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterMessageComponents();
  RegisterPlayerComponents();
  RegisterCharacterComponents();
  RegisterItemComponents();
  RegisterCombatComponents();
  RegisterPetComponents();
  RegisterFlowComponents();
  RegisterAdComponents();
  RegisterWindowComponents();
  RegisterFrontendComponents();
  RegisterHudComponents();
  RegisterHotelComponents();
  RegisterShopComponents();
  RegisterTrainComponents();
  // The provider sits below the consent screen; it asks through this.
  ADSprovider::policyValue = [] { return Policy::_Policy; };
}

}  // namespace duskwell
