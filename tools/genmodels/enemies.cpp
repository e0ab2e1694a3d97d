// The level's chasing enemies: two zombies (a gaunt one in a torn coat, a heavy one in
// shirt sleeves) and a police officer with a cap. Same skeleton and clips as every humanoid.
#include "tools/genmodels/characters.h"
#include "tools/genmodels/humanoid.h"

namespace genmodels {

void AddEnemyCharacters(std::vector<CharacterModel>& out) {
  dw::HumanoidShape gaunt;
  gaunt.height = 1.78f;
  gaunt.shoulderWidth = 0.95f;
  gaunt.armLength = 1.15f;
  gaunt.hunch = 0.16f;
  gaunt.headSize = 1.05f;
  HumanoidLook rags;
  rags.limb = 0.8f;
  rags.girth = 0.88f;
  rags.coatHem = 0.62f;
  rags.legs = {0.20f, 0.18f, 0.14f};
  rags.body = {0.30f, 0.27f, 0.22f};
  rags.skin = {0.50f, 0.58f, 0.44f};
  out.push_back(MakeHumanoid("Zombie", gaunt, rags));

  dw::HumanoidShape heavy;
  heavy.height = 1.84f;
  heavy.shoulderWidth = 1.18f;
  heavy.armLength = 1.05f;
  heavy.hunch = 0.1f;
  heavy.headSize = 0.95f;
  heavy.handSize = 1.2f;
  HumanoidLook sleeves;
  sleeves.limb = 1.12f;
  sleeves.girth = 1.3f;
  sleeves.legs = {0.16f, 0.17f, 0.22f};
  sleeves.body = {0.52f, 0.50f, 0.44f};
  sleeves.skin = {0.58f, 0.55f, 0.62f};
  out.push_back(MakeHumanoid("ZombieHeavy", heavy, sleeves));

  dw::HumanoidShape officer;
  officer.height = 1.86f;
  officer.shoulderWidth = 1.12f;
  HumanoidLook uniform;
  uniform.girth = 1.08f;
  uniform.limb = 1.02f;
  uniform.cap = true;
  uniform.coatHem = 0.95f;  // a jacket to the hips
  uniform.legs = {0.07f, 0.09f, 0.16f};
  uniform.body = {0.10f, 0.16f, 0.34f};
  uniform.skin = {0.80f, 0.64f, 0.52f};
  out.push_back(MakeHumanoid("Police", officer, uniform));
}

}  // namespace genmodels
