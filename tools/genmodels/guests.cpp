/*
 * Builds five CharacterModels by one pattern: set a HumanoidShape for the skeleton and a
 * HumanoidLook for the mesh, hand both to MakeHumanoid and append the result. Fields left alone
 * keep their defaults, so no guest gets the killer parts. The order of the blocks is the order in
 * the returned vector.
 */
#include "tools/genmodels/guests.h"

#include "tools/genmodels/humanoid.h"

namespace genmodels {

// Hotel guests and staff: each has its own build and colours, none of them the murderer's
// gaunt frame or dark coat.
std::vector<CharacterModel> MakeGuests() {
  std::vector<CharacterModel> out;

  dw::HumanoidShape lady;
  lady.height = 1.66f;
  lady.shoulderWidth = 0.9f;
  HumanoidLook ladyLook;
  ladyLook.girth = 0.9f;
  ladyLook.limb = 0.9f;
  ladyLook.coatHem = 0.35f;  // a long dress
  ladyLook.legs = {0.55f, 0.42f, 0.62f};
  ladyLook.body = {0.62f, 0.38f, 0.70f};
  ladyLook.skin = {0.93f, 0.78f, 0.66f};
  out.push_back(MakeHumanoid("GuestLady", lady, ladyLook));

  dw::HumanoidShape gent;
  gent.height = 1.82f;
  gent.shoulderWidth = 1.12f;
  HumanoidLook gentLook;
  gentLook.girth = 1.3f;
  gentLook.legs = {0.30f, 0.26f, 0.18f};
  gentLook.body = {0.76f, 0.66f, 0.44f};
  gentLook.skin = {0.55f, 0.38f, 0.26f};
  out.push_back(MakeHumanoid("GuestGent", gent, gentLook));

  dw::HumanoidShape bellhop;
  bellhop.height = 1.7f;
  bellhop.shoulderWidth = 1.0f;
  HumanoidLook bellhopLook;
  // The cap is built in the body slot, so it takes the body colour.
  bellhopLook.cap = true;
  bellhopLook.legs = {0.10f, 0.12f, 0.30f};
  bellhopLook.body = {0.85f, 0.55f, 0.10f};
  bellhopLook.skin = {0.80f, 0.62f, 0.48f};
  out.push_back(MakeHumanoid("Bellhop", bellhop, bellhopLook));

  dw::HumanoidShape child;
  // The mesh measures are scaled by height over 1.8 m, here 0.667, so the limbs get thinner as
  // well as shorter.
  child.height = 1.2f;
  child.headSize = 1.25f;
  child.legLength = 0.9f;
  HumanoidLook childLook;
  childLook.limb = 0.85f;
  childLook.legs = {0.20f, 0.35f, 0.70f};
  childLook.body = {0.95f, 0.80f, 0.20f};
  childLook.skin = {0.96f, 0.80f, 0.70f};
  out.push_back(MakeHumanoid("GuestChild", child, childLook));

  dw::HumanoidShape trader;
  trader.height = 1.76f;
  trader.shoulderWidth = 1.05f;
  HumanoidLook traderLook;
  // Brings the pelvis to a half-width of 0.163 * 0.978 * 1.45 = 0.23 m.
  traderLook.girth = 1.45f;
  traderLook.coatHem = 0.7f;  // an apron
  traderLook.legs = {0.35f, 0.30f, 0.28f};
  traderLook.body = {0.20f, 0.45f, 0.30f};
  traderLook.skin = {0.78f, 0.58f, 0.44f};
  out.push_back(MakeHumanoid("Trader", trader, traderLook));
  return out;
}

}  // namespace genmodels
