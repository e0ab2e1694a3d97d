#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent.
// World placement is cached and recomputed lazily after a change to this transform or an ancestor.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace dw {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] SceneObject& Object() const { return owner_; }

  // Local placement, relative to the parent.
  [[nodiscard]] const Vec3& LocalPosition() const { return localPosition_; }
  [[nodiscard]] const Quat& LocalRotation() const { return localRotation_; }
  [[nodiscard]] const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkWorldStale();
  }
  void SetLocalRotation(const Quat& r) {
    localRotation_ = glm::normalize(r);
    MarkWorldStale();
  }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkWorldStale();
  }
  [[nodiscard]] Vec3 LocalEulerAngles() const { return EulerDegreesFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEulerDegrees(degrees)); }

  // World placement.
  [[nodiscard]] Vec3 Position() const { return Vec3(World().matrix[3]); }
  [[nodiscard]] const Quat& Rotation() const { return World().rotation; }
  [[nodiscard]] const Vec3& LossyScale() const { return World().scale; }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& r);
  void SetPositionAndRotation(const Vec3& p, const Quat& r) {
    SetPosition(p);
    SetRotation(r);
  }
  [[nodiscard]] Vec3 EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }

  [[nodiscard]] Vec3 Forward() const { return Rotation() * kForward; }
  [[nodiscard]] Vec3 Right() const { return Rotation() * kRight; }
  [[nodiscard]] Vec3 Up() const { return Rotation() * kUp; }
  [[nodiscard]] Mat4 LocalMatrix() const;
  [[nodiscard]] const Mat4& LocalToWorld() const { return World().matrix; }
  [[nodiscard]] Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  [[nodiscard]] Vec3 TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1)); }
  [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1)); }
  [[nodiscard]] Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }

  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  // Rotates by Euler degrees around the object's own axes.
  void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * QuatFromEulerDegrees(eulerDegrees)); }

  // Grows whenever the world placement of this transform changes (its own or an ancestor's
  // change). Readers keep the value they last saw to skip work for transforms that stayed put.
  [[nodiscard]] std::uint64_t ChangeStamp() const { return changeStamp_; }
  // Turns +Z towards the world point, keeping `up` as close as possible.
  void LookAt(const Vec3& worldPoint, const Vec3& up = kUp);

  // Hierarchy.
  [[nodiscard]] Transform* Parent() const { return parent_; }
  // worldPositionStays: keep the world placement (true) or keep the local values (false).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  [[nodiscard]] const std::vector<Transform*>& Children() const { return children_; }
  // Direct child by name, or a slash path of names ("Panel/Button"); nullptr when absent.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] bool IsChildOf(const Transform& other) const;
  [[nodiscard]] Transform& Root();

 private:
  friend class SceneObject;
  friend class Scene;
  struct WorldPlacement {
    Mat4 matrix{1};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
  };
  void DetachChild(Transform* child);
  // Stale here means stale in the whole subtree, so marking stops at a stale node.
  void MarkWorldStale();
  [[nodiscard]] const WorldPlacement& World() const {
    if (worldStale_) RefreshWorld();
    return world_;
  }
  void RefreshWorld() const;

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable WorldPlacement world_;
  mutable bool worldStale_ = true;
  std::uint64_t changeStamp_ = 0;
  static inline std::uint64_t nextStamp_ = 0;
};

}  // namespace dw
