#pragma once
// Skeletons and clips made in code for the placeholder characters. The model generator bakes
// them into the .glb files; the animator falls back to them for a clip a model lacks when its
// controller names the rig. Clips are motion over the bind pose, so they fit any skeleton that
// uses these joint names, whatever its proportions.
//
// Humanoid joints: Hips, Spine, Chest, Neck, Head, ShoulderL/R, UpperArmL/R, LowerArmL/R, HandL/R,
//   UpperLegL/R, LowerLegL/R, FootL/R. Facing +Z, "L" on -X. Bind pose: arms hanging, every
//   joint rotation identity.
// Quadruped joints: Hips, Spine, Chest, Neck, Head, Tail1, Tail2, (Front|Back)(UpperLeg|LowerLeg|Foot)(L|R).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton.h"

namespace dw {

struct HumanoidShape {
  float height = 1.8f;       // metres, feet to crown
  float shoulderWidth = 1;   // multiplies the usual width
  float armLength = 1;       // multiplies the usual arm length (1: hands at mid-thigh)
  float legLength = 1;
  float hunch = 0;           // metres the chest, neck and head sit forward of the hips
  float headSize = 1;
  float handSize = 1;
};

struct QuadrupedShape {
  float shoulderHeight = 0.32f;  // metres from the ground to the top of the legs
  float bodyLength = 0.45f;      // hips to chest
  float neckLength = 0.16f;
  float tailLength = 0.35f;
  float hipWidth = 0.07f;        // half the distance between left and right legs
};

// Joint names above; inverse bind matrices filled for a mesh at the model origin.
Skeleton MakeHumanoidSkeleton(const HumanoidShape& shape = {});
Skeleton MakeQuadrupedSkeleton(const QuadrupedShape& shape = {});

// "walk", "idle", "attack", "waving", "walkWeapon", "idleWeapon", "death", "jump".
const std::vector<std::string>& HumanoidClipNames();
// "Idle_A", "Run", "Jump".
const std::vector<std::string>& QuadrupedClipNames();

// One clip by name for a skeleton with the humanoid / quadruped joint names; nullopt for others.
std::optional<AnimationClip> MakeHumanoidClip(std::string_view clipName, const Skeleton& skeleton);
std::optional<AnimationClip> MakeQuadrupedClip(std::string_view clipName, const Skeleton& skeleton);

// A clip of `rig` ("humanoid" or "quadruped") for `skeleton`; nullopt for an unknown rig or name.
// Walk clips call "_Step" at each foot contact, the attack calls "_Kick" at the blow.
std::optional<AnimationClip> MakeProceduralClip(std::string_view rig, std::string_view clipName, const Skeleton& skeleton);

}  // namespace dw
