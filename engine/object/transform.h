#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent.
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
  void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
  void SetLocalRotation(const Quat& r) { localRotation_ = glm::normalize(r); }
  void SetLocalScale(const Vec3& s) { localScale_ = s; }
  [[nodiscard]] Vec3 LocalEulerAngles() const { return EulerDegreesFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { localRotation_ = QuatFromEulerDegrees(degrees); }

  // World placement.
  [[nodiscard]] Vec3 Position() const;
  [[nodiscard]] Quat Rotation() const;
  [[nodiscard]] Vec3 LossyScale() const;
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
  [[nodiscard]] Mat4 LocalToWorld() const;
  [[nodiscard]] Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  [[nodiscard]] Vec3 TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1)); }
  [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1)); }
  [[nodiscard]] Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }

  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  // Rotates by Euler degrees around the object's own axes.
  void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * QuatFromEulerDegrees(eulerDegrees)); }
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
  void DetachChild(Transform* child);

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace dw
