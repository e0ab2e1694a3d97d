#pragma once
// The placeholder characters: three humanoids (legs, body and head material slots, the eight
// humanoid clips) and three pets (one slot, Idle_A / Run / Jump).
#include <vector>

#include "tools/genmodels/glb_writer.h"

namespace genmodels {

struct CharacterModel {
  ModelDesc desc;
  dw::Skeleton skeleton;  // desc.skeleton points here once the model sits at its final address
};

std::vector<CharacterModel> MakeCharacters();
// The zombies and the police officer, appended after the others.
void AddEnemyCharacters(std::vector<CharacterModel>& out);

}  // namespace genmodels
