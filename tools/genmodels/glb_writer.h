#pragma once
// Writes a model (primitives, optional skin and clips) as a binary glTF 2.0 file.
// Mirrors engine space on X into glTF's right-handed space, the inverse of what the loaders do.
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton.h"
#include "tools/genmodels/mesh_builder.h"

namespace genmodels {

struct ModelDesc {
  std::string name;
  std::vector<Primitive> primitives;       // one material slot each, in this order
  const dw::Skeleton* skeleton = nullptr;  // skinned when set
  std::vector<dw::AnimationClip> clips;
};

// false with `error` set when the file cannot be written.
bool WriteGlb(const ModelDesc& model, const std::string& file, std::string* error);

}  // namespace genmodels
