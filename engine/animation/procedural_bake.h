#pragma once
// Private helpers of the code-made clips: poses as rotations over the bind pose, baked into
// keyframe tracks at a fixed rate.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton.h"

namespace dw::procedural {

// Degrees: a swing about X, then about Z, then about Y (each in the parent's frame).
// For a limb hanging down, negative x swings it forward (+Z).
struct Rot {
  float x = 0, y = 0, z = 0;
};

struct PoseDelta {
  std::map<std::string, Rot> rot;  // by joint name; absent joints stay at rest
  Vec3 root{0, 0, 0};              // offset of the root joint, metres
  void Add(const std::string& joint, Rot r) {
    Rot& d = rot[joint];
    d.x += r.x;
    d.y += r.y;
    d.z += r.z;
  }
};

Quat ToQuat(const Rot& r);

// Samples `pose(t)` every 1/fps seconds over [0, duration] into a clip for `skeleton`.
// Joints the skeleton lacks are skipped; joints that never move get no channel.
AnimationClip Bake(std::string name, float duration, bool loop, const Skeleton& skeleton,
                   const std::function<PoseDelta(float)>& pose, float fps = 30);

// A pose held at `time`; between two keys the motion eases in and out.
struct Key {
  float time;
  PoseDelta pose;
};
PoseDelta Interpolate(const std::vector<Key>& keys, float time);

float SmoothStep(float t);
constexpr float kTau = 6.28318530718f;

// Appends a joint under `parent` (-1 for the root) with its bind offset.
inline void AddJoint(Skeleton& s, std::string name, int parent, Vec3 offset) {
  Joint j;
  j.name = std::move(name);
  j.parent = parent;
  j.bind.translation = offset;
  s.joints.push_back(std::move(j));
}

}  // namespace dw::procedural
