/*
 * Turns collider descriptions into Bullet shapes, applying the object's scale and a minimum
 * thickness. BuildShape makes primitives and convex hulls anew for each call, while triangle
 * meshes come from MeshShapeCache, which shares one tree per mesh among its users. ShapeOffset
 * gives the matching placement, and PointInsideShape tests a point against a finished shape.
 */
#include "engine/physics/shapes.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace dw {
namespace {

constexpr float kMinSize = 1e-3f;  // shapes thinner than this are made this thick [m]

Vec3 AbsScale(const Vec3& s) { return {std::abs(s.x), std::abs(s.y), std::abs(s.z)}; }

bool CheckMesh(const MeshData& m, const std::string& owner) {
  if (m.positions.empty() || m.indices.size() < 3) {
    LogWarning("MeshCollider on '{}': mesh has no triangles", owner);
    return false;
  }
  if (m.indices.size() % 3 != 0) {
    LogError("MeshCollider on '{}': mesh indices: {} is not a multiple of 3", owner, m.indices.size());
    return false;
  }
  // Bullet does not check indices against the vertex count, so a single bad one would make it read
  // past the positions.
  for (size_t i = 0; i < m.indices.size(); ++i)
    if (m.indices[i] >= m.positions.size()) {
      LogError("MeshCollider on '{}': mesh indices[{}] = {} but there are {} positions", owner, i, m.indices[i],
               m.positions.size());
      return false;
    }
  return true;
}

std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int direction) {
  radius = std::max(radius, kMinSize);
  // height spans the whole capsule, but Bullet wants only the part between the cap centres. Radius
  // 0.5 and height 2 give 1; height 0.8 gives 0, which is a sphere of radius 0.5.
  const float cylinder = std::max(0.0f, height - 2 * radius);
  switch (direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

}  // namespace

std::shared_ptr<MeshShape> MeshShapeCache::Get(const std::shared_ptr<const MeshData>& mesh, const std::string& owner) {
  if (!mesh) return nullptr;
  if (auto it = cache_.find(mesh.get()); it != cache_.end()) {
    // The cache does not own shapes. A live one holds its mesh, so the address used as key cannot
    // be reused meanwhile; once it has expired, lock fails and a new mesh at that address gets a
    // tree of its own.
    if (auto live = it->second.lock(); live && live->data == mesh) return live;
  }
  if (!CheckMesh(*mesh, owner)) return nullptr;
  auto shape = std::make_shared<MeshShape>();
  shape->data = mesh;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
  // The stride runs from triangle to triangle, not index to index: three 32-bit indices, 12 bytes.
  part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
  part.m_numVertices = static_cast<int>(mesh->positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  shape->arrays = std::make_unique<btTriangleIndexVertexArray>();
  shape->arrays->addIndexedMesh(part, PHY_INTEGER);
  // The flags ask for quantized box compression and for the tree to be built now. The tree keeps a
  // plain pointer to arrays, so both live in the same MeshShape.
  shape->tree = std::make_unique<btBvhTriangleMeshShape>(shape->arrays.get(), true, true);
  // Drop entries of meshes that are gone.
  for (auto it = cache_.begin(); it != cache_.end();) it = it->second.expired() ? cache_.erase(it) : std::next(it);
  cache_[mesh.get()] = shape;
  return shape;
}

BuiltShape BuildShape(const ShapeDesc& desc, const Vec3& scaleIn, bool dynamic, MeshShapeCache& meshes,
                      const std::string& owner) {
  BuiltShape out;
  const Vec3 s = AbsScale(scaleIn);
  switch (desc.kind) {
    case ShapeDesc::Kind::Box: {
      // Size (2, 0, 1) at scale 1 gives half extents (1, 0.0005, 0.5), and the margin below then
      // becomes 0.00025.
      const Vec3 half = glm::max(glm::abs(desc.size) * s * 0.5f, Vec3(kMinSize * 0.5f));
      auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      // The margin lies inside the box; keep it smaller than thin sides.
      box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
      out.shape = std::move(box);
      break;
    }
    case ShapeDesc::Kind::Sphere:
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
      // (1, 3, 2) becomes 1.5.
      out.shape = std::make_unique<btSphereShape>(std::max(std::abs(desc.radius) * std::max({s.x, s.y, s.z}), kMinSize));
      break;
    case ShapeDesc::Kind::Capsule: {
      const int axis = std::clamp(desc.direction, 0, 2);
      const float along = s[axis];
      // The modulo picks the two axes other than the capsule's own: for axis 2 these are 0 and 1.
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      out.shape = Capsule(std::abs(desc.radius) * across, std::abs(desc.height) * along, axis);
      break;
    }
    case ShapeDesc::Kind::Mesh: {
      if (!desc.mesh) break;
      // Bullet's triangle tree shape is for geometry that does not move by simulation, so a
      // dynamic body gets the convex hull of the positions, with hollows filled in.
      if (dynamic) {
        if (!CheckMesh(*desc.mesh, owner)) break;
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounding box update, which would otherwise run for each
        // point; recalcLocalAabb does it once.
        for (const Vec3& p : desc.mesh->positions) hull->addPoint(btVector3(p.x, p.y, p.z), false);
        hull->recalcLocalAabb();
        hull->setLocalScaling(btVector3(s.x, s.y, s.z));
        hull->optimizeConvexHull();
        out.shape = std::move(hull);
        break;
      }
      out.mesh = meshes.Get(desc.mesh, owner);
      if (!out.mesh) break;
      // The wrapper adds this collider's scale to the shared, unscaled tree, keeping the sign so
      // that mirrored objects get mirrored triangles. It only points at the tree, so out.mesh must
      // be held as long as the shape.
      out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(out.mesh->tree.get(),
                                                                 btVector3(scaleIn.x, scaleIn.y, scaleIn.z));
      break;
    }
  }
  return out;
}

Vec3 ShapeOffset(const ShapeDesc& desc, const Vec3& scale) {
  // Mesh vertices are already relative to the object origin, and center is not used for them.
  if (desc.kind == ShapeDesc::Kind::Mesh) return Vec3(0);
  return desc.center * scale;
}

bool PointInsideShape(const btCollisionShape& shape, const btVector3& p) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      // The margin is part of the box, so leaving it out would shrink the tested volume.
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return std::abs(p.x()) < h.x() && std::abs(p.y()) < h.y() && std::abs(p.z()) < h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      return p.length2() < r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      const int axis = c.getUpAxis();
      const btScalar half = c.getHalfHeight();
      btVector3 q = p;
      // Subtracting the nearest point of the core segment leaves the distance vector to it. With
      // half 1 and radius 0.5, a point 1.3 along the axis leaves 0.3 and is inside; one at 1.6
      // leaves 0.6 and is not.
      q[axis] -= std::clamp(p[axis], -half, half);
      return q.length2() < c.getRadius() * c.getRadius();
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCompoundShape&>(shape);
      // Each child has its own frame, so the point is moved there by the inverse child transform
      // before the recursive test.
      for (int i = 0; i < c.getNumChildShapes(); ++i)
        if (PointInsideShape(*c.getChildShape(i), c.getChildTransform(i).invXform(p))) return true;
      return false;
    }
    default:
      return false;
  }
}

}  // namespace dw
