#pragma once
// Pieces of the humanoid meshes, shared by the files that build them.
#include <string>

#include "tools/genmodels/humanoid.h"

namespace genmodels {

struct Figure {
  Figure(const dw::Skeleton& sk, const dw::HumanoidShape& sh, const HumanoidLook& lk);
  Rig r;
  const dw::HumanoidShape& shape;
  const HumanoidLook& look;
  float s;  // height over 1.8 m
  [[nodiscard]] float SpineZ(float y) const;
  // The bone of `joint` running to another joint or to a point.
  [[nodiscard]] Bone B(const std::string& joint, const std::string& to, float reach = 1) const;
  [[nodiscard]] Bone B(const std::string& joint, Vec3 to, float reach = 1) const;
};

// Sleeves from shoulder to wrist, in the body slot.
void Arms(MeshBuilder& mb, Primitive& prim, const Figure& f);
// Hands on the wrists: `skin` gets palms and fingers, `nails` the claws (killer only).
void Hands(MeshBuilder& skin, MeshBuilder& nails, const Figure& f);
// The head: `skin` the skull or mask, `dark` eye holes and mouth, `cloth` a cap.
void Face(MeshBuilder& skin, MeshBuilder& dark, MeshBuilder& cloth, const Figure& f);
// Coat skirt from the waist to look.coatHem, weighted to hips and thighs.
void Coat(MeshBuilder& mb, Primitive& prim, const Figure& f);
// A hood around the head, open at the face, and a hunched back under it.
void Hood(MeshBuilder& mb, Primitive& prim, const Figure& f);

}  // namespace genmodels
