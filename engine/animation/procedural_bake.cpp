/*
 * Turns poses, given as angle offsets over the bind pose, into keyframed clips. Bake calls a pose
 * function at evenly spaced times, finds from those samples which joints move, then writes their
 * keys through ToQuat. Interpolate can supply such a pose from a few hand-set keys, eased by
 * SmoothStep.
 */
#include "engine/animation/procedural_bake.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace dw::procedural {

Quat ToQuat(const Rot& r) {
  const Quat qx = glm::angleAxis(glm::radians(r.x), Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(glm::radians(r.y), Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(glm::radians(r.z), Vec3(0, 0, 1));
  // The rightmost factor acts first, which gives the X, Z, Y order; swapping factors changes every
  // pose that uses more than one axis.
  return glm::normalize(qy * qz * qx);
}

float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// `keys` must ascend in time. Outside their range the end poses hold.
PoseDelta Interpolate(const std::vector<Key>& keys, float time) {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().pose;
  if (time >= keys.back().time) return keys.back().pose;
  // The returns above guarantee a key at or after `time`, so the search ends inside the vector.
  size_t hi = 1;
  while (keys[hi].time < time) ++hi;
  const Key& a = keys[hi - 1];
  const Key& b = keys[hi];
  // Between keys at 0.4 and 0.8, time 0.5 is a quarter of the way and eases to 0.156.
  const float w = SmoothStep((time - a.time) / std::max(b.time - a.time, 1e-6f));
  PoseDelta out;
  out.root = glm::mix(a.pose.root, b.pose.root, w);
  std::set<std::string> names;
  for (const auto& [n, r] : a.pose.rot) names.insert(n);
  for (const auto& [n, r] : b.pose.rot) names.insert(n);
  for (const std::string& n : names) {
    auto ia = a.pose.rot.find(n);
    auto ib = b.pose.rot.find(n);
    // A joint named in one key only blends to or from rest.
    const Rot ra = ia == a.pose.rot.end() ? Rot{} : ia->second;
    const Rot rb = ib == b.pose.rot.end() ? Rot{} : ib->second;
    out.rot[n] = Rot{ra.x + (rb.x - ra.x) * w, ra.y + (rb.y - ra.y) * w, ra.z + (rb.z - ra.z) * w};
  }
  return out;
}

AnimationClip Bake(std::string name, float duration, bool loop, const Skeleton& skeleton,
                   const std::function<PoseDelta(float)>& pose, float fps) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.duration = duration;
  clip.loop = loop;
  // 0.8 s at 30 fps gives 24 steps and 25 samples, the last exactly at `duration`.
  const int frames = std::max(1, static_cast<int>(std::lround(duration * fps)));
  std::vector<PoseDelta> samples;
  samples.reserve(static_cast<size_t>(frames) + 1);
  for (int f = 0; f <= frames; ++f) samples.push_back(pose(duration * static_cast<float>(f) / static_cast<float>(frames)));

  // Collected over the whole clip first, because a joint needs keys throughout even if it moves
  // briefly.
  std::set<std::string> moved;
  bool rootMoves = false;
  for (const PoseDelta& s : samples) {
    for (const auto& [n, r] : s.rot)
      if (std::abs(r.x) + std::abs(r.y) + std::abs(r.z) > 1e-4f) moved.insert(n);
    if (glm::length(s.root) > 1e-6f) rootMoves = true;
  }
  // Channels in skeleton order so output files are stable.
  for (size_t j = 0; j < skeleton.joints.size(); ++j) {
    const Joint& joint = skeleton.joints[j];
    const bool isRoot = joint.parent < 0;
    const bool rotates = moved.count(joint.name) > 0;
    if (!rotates && !(isRoot && rootMoves)) continue;
    JointChannel ch;
    ch.joint = static_cast<int>(j);
    for (int f = 0; f <= frames; ++f) {
      const float t = duration * static_cast<float>(f) / static_cast<float>(frames);
      const PoseDelta& s = samples[static_cast<size_t>(f)];
      if (rotates) {
        auto it = s.rot.find(joint.name);
        // The offset multiplies the bind rotation, so a zero Rot reproduces the bind pose.
        ch.rotation.Add(t, glm::normalize(joint.bind.rotation * ToQuat(it == s.rot.end() ? Rot{} : it->second)));
      }
      if (isRoot && rootMoves) ch.translation.Add(t, joint.bind.translation + s.root);
    }
    clip.channels.push_back(std::move(ch));
  }
  return clip;
}

}  // namespace dw::procedural
