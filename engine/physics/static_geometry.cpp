/*
 * Walks the scene's colliders, filters them with Counts, and appends world-space triangles for
 * each one that passes to the caller's two arrays. Boxes, spheres and capsules go through
 * TriangleSink, which numbers the vertices and fixes the winding; meshes are appended directly.
 * Both ways index from the current end of verts, so existing content stays valid.
 */
#include "engine/physics/static_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mesh_data.h"
#include "engine/object/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace dw {
namespace {

constexpr int kSegments = 8;    // around spheres and capsules
constexpr int kCapRings = 2;    // per hemisphere

class TriangleSink {
 public:
  TriangleSink(std::vector<Vec3>& verts, std::vector<int>& tris) : verts_(verts), tris_(tris) {}

  int Vertex(const Vec3& v) {
    verts_.push_back(v);
    return static_cast<int>(verts_.size()) - 1;
  }
  // Winds the triangle so that its normal faces away from `inside`.
  void Triangle(int a, int b, int c, const Vec3& inside) {
    // Comparing the normal with the direction from an inner point works because the solids passed
    // in are convex. It also makes the callers' vertex order irrelevant, even under a mirroring
    // transform.
    const Vec3 n = glm::cross(verts_[b] - verts_[a], verts_[c] - verts_[a]);
    const Vec3 mid = (verts_[a] + verts_[b] + verts_[c]) / 3.0f;
    if (glm::dot(n, mid - inside) < 0) std::swap(b, c);
    tris_.insert(tris_.end(), {a, b, c});
  }

 private:
  std::vector<Vec3>& verts_;
  std::vector<int>& tris_;
};

void AddBox(TriangleSink& out, const Mat4& m, const Vec3& center, const Vec3& size) {
  const Vec3 h = size * 0.5f;
  int corner[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the sign on x, y and z: corner 5 (binary 101) is +x, -y, +z.
    // kFaces below relies on this numbering.
    const Vec3 local = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    corner[i] = out.Vertex(Vec3(m * Vec4(local, 1)));
  }
  const Vec3 inside(m * Vec4(center, 1));
  // Faces as corner indices; each quad is split along its first diagonal.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) {
    out.Triangle(corner[f[0]], corner[f[1]], corner[f[2]], inside);
    out.Triangle(corner[f[0]], corner[f[2]], corner[f[3]], inside);
  }
}

// A capsule (or, with zero half length, a sphere) along `axis` around `center`, world space.
void AddCapsule(TriangleSink& out, const Vec3& center, const Vec3& axis, float radius, float halfLength) {
  // u and v span the plane across the axis. Near the Y axis the cross product shrinks towards zero
  // and could not be normalized, so X is the starting direction there.
  Vec3 u = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, Vec3(0, 1, 0))) : Vec3(1, 0, 0);
  // Removes what is left of the axis from u; the X fallback need not be perpendicular to a
  // slightly tilted axis.
  u = glm::normalize(u - axis * glm::dot(u, axis));
  const Vec3 v = glm::cross(axis, u);
  // Rings from one pole to the other; the two equator rings sit at the ends of the cylinder.
  std::vector<std::vector<int>> rings;
  const int top = out.Vertex(center + axis * (halfLength + radius));
  for (int side = 1; side >= -1; side -= 2)
    for (int r = 1; r <= kCapRings; ++r) {
      // The second hemisphere counts backwards so that rings run steadily from top to bottom. With
      // two rings per cap the polar angles are 45 and 90 degrees, then 90 and 45 on the other
      // side.
      const int k = side > 0 ? r : kCapRings + 1 - r;
      const float polar = glm::half_pi<float>() * static_cast<float>(k) / kCapRings;
      // At 90 degrees the cosine vanishes, which puts the equator rings at plus and minus
      // halfLength. For a sphere they coincide.
      const Vec3 c = center + axis * (side * (halfLength + radius * std::cos(polar)));
      std::vector<int> ring;
      for (int s = 0; s < kSegments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        ring.push_back(out.Vertex(c + (u * std::cos(a) + v * std::sin(a)) * (radius * std::sin(polar))));
      }
      rings.push_back(std::move(ring));
    }
  const int bottom = out.Vertex(center - axis * (halfLength + radius));
  for (int s = 0; s < kSegments; ++s) {
    // Wraps the last segment round to the first: s = 7 joins vertex 0.
    const int n = (s + 1) % kSegments;
    out.Triangle(top, rings.front()[s], rings.front()[n], center);
    out.Triangle(bottom, rings.back()[s], rings.back()[n], center);
    // Each pair of neighbouring rings gives a band of quads, two triangles each. With 4 rings and
    // 8 segments that is 48 triangles, plus 16 at the poles.
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
      out.Triangle(rings[r][s], rings[r + 1][s], rings[r + 1][n], center);
      out.Triangle(rings[r][s], rings[r + 1][n], rings[r][n], center);
    }
  }
}

bool Counts(const Collider& c, std::uint32_t mask) {
  if (!c.IsActiveAndEnabled() || c.isTrigger || dynamic_cast<const CharacterController*>(&c)) return false;
  const int layer = c.Layer();
  // The range test must precede the shift, which is undefined for a negative count or one of 32
  // and more.
  if (layer < 0 || layer >= 32 || !(mask & (1u << layer))) return false;
  const Rigidbody* rb = c.AttachedRigidbody();
  // A collider without a body, or on a kinematic one, counts as static; those of dynamic bodies do
  // not.
  return !rb || rb->isKinematic;
}

}  // namespace

void CollectStaticCollisionTriangles(Scene& scene, std::vector<Vec3>& verts, std::vector<int>& tris,
                                     std::uint32_t layerMask) {
  TriangleSink out(verts, tris);
  for (Collider* c : scene.FindObjectsOfType<Collider>()) {
    if (!Counts(*c, layerMask)) continue;
    const ShapeDesc d = c->Shape();
    const Transform& t = c->GetTransform();
    const Mat4 m = t.LocalToWorld();
    const Vec3 scale = glm::abs(t.LossyScale());
    switch (d.kind) {
      case ShapeDesc::Kind::Box:
        AddBox(out, m, d.center, d.size);
        break;
      case ShapeDesc::Kind::Sphere:
        // Only the centre goes through the full matrix. The radius is scaled separately by the
        // largest axis, so the sphere stays round; the up axis merely orients its rings.
        AddCapsule(out, Vec3(m * Vec4(d.center, 1)), t.Rotation() * kUp,
                   std::abs(d.radius) * std::max({scale.x, scale.y, scale.z}), 0);
        break;
      case ShapeDesc::Kind::Capsule: {
        const int axis = std::clamp(d.direction, 0, 2);
        Vec3 local(0);
        local[axis] = 1;
        const float radius = std::abs(d.radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        // Half the distance between cap centres: height 2 and radius 0.5 at scale 1 give 0.5. A
        // height shorter than the diameter gives 0, a sphere.
        const float half = std::max(0.0f, std::abs(d.height) * scale[axis] * 0.5f - radius);
        AddCapsule(out, Vec3(m * Vec4(d.center, 1)), glm::normalize(t.Rotation() * local), radius, half);
        break;
      }
      case ShapeDesc::Kind::Mesh: {
        if (!d.mesh) break;
        const MeshData& mesh = *d.mesh;
        // Mesh indices start at 0, so they are shifted by the vertices already present: with 100
        // of them, index 2 becomes 102. It must be read before the positions are appended.
        const int base = static_cast<int>(verts.size());
        for (const Vec3& p : mesh.positions) verts.push_back(Vec3(m * Vec4(p, 1)));
        // Leaves out an incomplete last triangle: 7 indices are used as 6.
        const size_t count = mesh.indices.size() - mesh.indices.size() % 3;
        for (size_t i = 0; i < count; i += 3) {
          if (mesh.indices[i] >= mesh.positions.size() || mesh.indices[i + 1] >= mesh.positions.size() ||
              mesh.indices[i + 2] >= mesh.positions.size())
            continue;  // already reported by the collider
          // Skips TriangleSink because a mesh may be open or concave, with no single inner point
          // to wind against.
          for (size_t k = 0; k < 3; ++k) tris.push_back(base + static_cast<int>(mesh.indices[i + k]));
        }
        break;
      }
    }
  }
}

}  // namespace dw
