#pragma once
// Private to engine/physics: Bullet shapes from collider descriptions.
#include <btBulletCollisionCommon.h>

#include <map>
#include <memory>

#include "engine/core/mesh_data.h"
#include "engine/physics/collider.h"

namespace dw {

// Triangle data of one MeshData with its tree, shared by every collider using that mesh.
struct MeshShape {
  std::shared_ptr<const MeshData> data;  // the arrays Bullet reads in place
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
};

class MeshShapeCache {
 public:
  // nullptr (logged) when the mesh has no triangles or an index out of range.
  std::shared_ptr<MeshShape> Get(const std::shared_ptr<const MeshData>& mesh, const std::string& owner);

 private:
  std::map<const MeshData*, std::weak_ptr<MeshShape>> cache_;
};

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;  // null: nothing to collide with
  std::shared_ptr<MeshShape> mesh;          // keeps a shared tree alive
};

// `scale`: the object's world scale. `dynamic`: for a moving rigid body (meshes become hulls).
// `owner` names the object in log lines.
BuiltShape BuildShape(const ShapeDesc& desc, const Vec3& scale, bool dynamic, MeshShapeCache& meshes,
                      const std::string& owner);
// Where the shape's centre sits relative to the object origin, in the object's rotated frame
// (upright shapes: in world axes).
Vec3 ShapeOffset(const ShapeDesc& desc, const Vec3& scale);
// True when `local` (in the shape's frame) lies strictly inside a box, sphere, capsule or a
// compound of those; always false for meshes.
bool PointInsideShape(const btCollisionShape& shape, const btVector3& local);

}  // namespace dw
