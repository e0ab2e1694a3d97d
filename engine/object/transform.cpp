/*
 * Stores placement relative to the parent and derives world placement from it on demand. A change
 * marks the subtree stale, and RefreshWorld later rebuilds from the parent's placement.
 * World-space setters convert to local values first, so they depend on the current parent.
 */
#include "engine/object/transform.h"

#include <algorithm>

#include "engine/object/scene_object.h"

namespace dw {

Mat4 Transform::LocalMatrix() const {
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
  // (5,0,0), point (1,0,0) lands at (7,0,0).
  Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

void Transform::RefreshWorld() const {
  const Mat4 local = LocalMatrix();
  if (parent_) {
    const WorldPlacement& up = parent_->World();
    world_.matrix = up.matrix * local;
    world_.rotation = glm::normalize(up.rotation * localRotation_);
    world_.scale = up.scale * localScale_;
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  worldStale_ = false;
}

void Transform::MarkWorldStale() {
  changeStamp_ = ++nextStamp_;
  if (worldStale_) return;  // its subtree is stale already
  worldStale_ = true;
  for (Transform* c : children_) c->MarkWorldStale();
}

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? Vec3(parent_->WorldToLocal() * Vec4(p, 1)) : p);
}

void Transform::SetRotation(const Quat& r) {
  // Inverts RefreshWorld's parent * local product.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
  const Vec3 dir = worldPoint - Position();
  // Too close to give a direction, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // World values must be read before parent_ changes, as they come from the old chain.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  if (parent_) parent_->DetachChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  MarkWorldStale();
  owner_.HierarchyChanged();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Undoes the per-axis product: world scale 6 under parent scale 2 gives local 3. A zero parent
    // axis gives 0 instead of a division by zero.
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1);
    SetLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0));
  }
}

void Transform::DetachChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// Each segment takes the first direct child of that name, without backtracking: if two children
// are "a" and only the second has "b", "a/b" gives null. An empty path also gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : node->children_)
      if (c->owner_.Name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node == this ? nullptr : const_cast<Transform*>(node);
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace dw
