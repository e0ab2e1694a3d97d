#pragma once
// The animation side of a model file: its skeleton and its clips. Resource kind "animatedmodel",
// read from the same .glb/.gltf the renderer draws (the mesh itself is the renderer's).
//
// Space: like the mesh loader, the file's right-handed space is mirrored on X into the engine's
// left-handed one (translations, rotations, inverse bind matrices), so poses match the mesh.
// Events: an animation's "extras" may hold {"events": [{"time": seconds, "operation": name}]}.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton.h"

namespace dw {

class AnimatedModel {
 public:
  static constexpr const char* kResourceKind = "animatedmodel";

  std::string name;  // resource path or file it came from
  Skeleton skeleton;
  std::vector<AnimationClip> clips;

  [[nodiscard]] const AnimationClip* FindClip(std::string_view clipName) const;

  // Reads the first skin of a .glb or .gltf file and every animation that moves its joints.
  // nullptr with `error` naming the file and what is wrong.
  static std::shared_ptr<AnimatedModel> LoadGltf(const std::string& file, std::string* error);
};

}  // namespace dw
