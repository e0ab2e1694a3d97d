#pragma once
// The humanoid characters' meshes: lofted, smooth-shaded bodies skinned to the procedural
// humanoid skeleton, dressed by a HumanoidLook.
#include <string>
#include <vector>

#include "engine/animation/procedural_rig.h"
#include "tools/genmodels/characters.h"

namespace genmodels {

struct HumanoidLook {
  float limb = 1;          // limb thickness
  float girth = 1;         // torso width and depth
  bool killer = false;     // gaunt frame, hood and mask, clawed hands, long ragged coat
  bool cap = false;        // a doorman's cap
  float coatHem = 0;       // coat skirt down to this height over the floor, metres; 0 none
  Vec3 legs{0.22f, 0.24f, 0.30f}, body{0.55f, 0.58f, 0.62f}, skin{0.86f, 0.70f, 0.58f};
};

// Joint positions of the bind pose, by name.
struct Rig {
  const dw::Skeleton& sk;
  std::vector<dw::Mat4> model;
  explicit Rig(const dw::Skeleton& s) : sk(s) { s.ModelMatrices(s.BindPose(), model); }
  [[nodiscard]] int J(const std::string& name) const { return sk.Find(name); }
  [[nodiscard]] Vec3 P(const std::string& name) const { return Vec3(model[static_cast<size_t>(sk.Find(name))][3]); }
};

CharacterModel MakeHumanoid(const std::string& name, const dw::HumanoidShape& shape, const HumanoidLook& look);

}  // namespace genmodels
