#pragma once
// A skeleton independent of rendering: joints with parents, a bind pose and inverse bind
// matrices. "Model space" is the space of the object that carries the animator.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace dw {

// Local placement of one joint relative to its parent joint.
struct JointPose {
  Vec3 translation{0, 0, 0};  // metres
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  [[nodiscard]] Mat4 Matrix() const;
};

// Blend of two poses joint by joint: weight 0 gives `a`, 1 gives `b` (rotations take the short way).
JointPose Blend(const JointPose& a, const JointPose& b, float weight);

struct Joint {
  std::string name;
  int parent = -1;      // index of the nearest joint ancestor, always lower than this joint's; -1: root
  Mat4 offset{1};       // non-joint nodes between the parent (or model root) and this joint
  JointPose bind;       // rest pose, local
  Mat4 inverseBind{1};  // mesh space -> joint space at rest
  int skinIndex = -1;   // slot in the bone palette (the file's joint order); -1: same as the joint index
};

class Skeleton {
 public:
  std::vector<Joint> joints;  // parents before children
  Mat4 meshMatrix{1};         // model-space placement of the skinned mesh; identity for glTF files,
                              // whose skinned vertices ignore their node's transform

  [[nodiscard]] int Find(std::string_view name) const;  // -1 when absent
  [[nodiscard]] size_t Size() const { return joints.size(); }
  [[nodiscard]] std::vector<JointPose> BindPose() const;

  // Model-space matrix of every joint for a pose with one entry per joint.
  void ModelMatrices(const std::vector<JointPose>& pose, std::vector<Mat4>& out) const;
  // Skinning matrices: inverse(meshMatrix) * model[i] * inverseBind[i], stored at each joint's
  // skinIndex so they line up with the mesh's joint indices; identity at rest.
  void Palette(const std::vector<Mat4>& model, std::vector<Mat4>& out) const;
  // Inverse bind matrices from the bind pose (for skeletons made in code, mesh at model origin).
  void ComputeInverseBind();
  // "" when usable, else what is wrong (joint order, names).
  [[nodiscard]] std::string Validate() const;
};

}  // namespace dw
