/*
 * Turns local joint poses into the matrices that skinning needs. A pose, from BindPose or blended,
 * goes through ModelMatrices to model space and then through Palette to bone slots. Both the
 * palette and the inverse bind matrices are taken relative to meshMatrix, so changing it calls for
 * new inverse bind matrices.
 */
#include "engine/animation/skeleton.h"

#include <fmt/format.h>

#include <unordered_set>

namespace dw {

Mat4 JointPose::Matrix() const {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns of the rotation applies scale first, then rotation, then translation.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(translation, 1);
  return m;
}

JointPose Blend(const JointPose& a, const JointPose& b, float weight) {
  if (weight <= 0) return a;
  if (weight >= 1) return b;
  JointPose out;
  out.translation = glm::mix(a.translation, b.translation, weight);
  out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, weight));
  out.scale = glm::mix(a.scale, b.scale, weight);
  return out;
}

int Skeleton::Find(std::string_view name) const {
  for (size_t i = 0; i < joints.size(); ++i)
    if (joints[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<JointPose> Skeleton::BindPose() const {
  std::vector<JointPose> pose(joints.size());
  for (size_t i = 0; i < joints.size(); ++i) pose[i] = joints[i].bind;
  return pose;
}

void Skeleton::ModelMatrices(const std::vector<JointPose>& pose, std::vector<Mat4>& out) const {
  out.resize(joints.size());
  for (size_t i = 0; i < joints.size(); ++i) {
    const Joint& j = joints[i];
    const Mat4 local = (i < pose.size() ? pose[i] : j.bind).Matrix();
    // Reads the parent's result from this same pass, which is why parents must come before their
    // children.
    const Mat4 base = j.parent >= 0 ? out[static_cast<size_t>(j.parent)] * j.offset : j.offset;
    out[i] = base * local;
  }
}

void Skeleton::Palette(const std::vector<Mat4>& model, std::vector<Mat4>& out) const {
  out.resize(joints.size());
  const Mat4 toMesh = glm::inverse(meshMatrix);
  for (size_t i = 0; i < joints.size() && i < model.size(); ++i) {
    const int slot = joints[i].skinIndex;
    // A skinIndex that is negative or beyond the palette falls back to the joint's own index, so
    // the write stays in bounds.
    const size_t at = slot >= 0 && static_cast<size_t>(slot) < out.size() ? static_cast<size_t>(slot) : i;
    out[at] = toMesh * model[i] * joints[i].inverseBind;
  }
}

void Skeleton::ComputeInverseBind() {
  std::vector<Mat4> model;
  ModelMatrices(BindPose(), model);
  const Mat4 toMesh = glm::inverse(meshMatrix);
  for (size_t i = 0; i < joints.size(); ++i) joints[i].inverseBind = glm::inverse(toMesh * model[i]);
}

// Reports the first problem found. A joint that names itself as parent fails too, and unnamed
// joints are exempt from the duplicate check.
std::string Skeleton::Validate() const {
  std::unordered_set<std::string> names;
  for (size_t i = 0; i < joints.size(); ++i) {
    const Joint& j = joints[i];
    if (j.parent >= static_cast<int>(i)) return fmt::format("joint {} '{}': parent {} does not come before it", i, j.name, j.parent);
    if (j.parent < -1) return fmt::format("joint {} '{}': bad parent {}", i, j.name, j.parent);
    if (!j.name.empty() && !names.insert(j.name).second) return fmt::format("joint {}: name '{}' used twice", i, j.name);
  }
  return {};
}

}  // namespace dw
