#pragma once
// Triangle meshes. Resource kind "mesh": glTF 2.0 (.glb, .gltf) read with tinygltf, or a
// built-in primitive by path ("Primitives/Cube", "Primitives/Sphere", "Primitives/Capsule",
// "Primitives/Cylinder", "Primitives/Plane", "Primitives/Quad").
//
// Space: the engine's left-handed one (+X right, +Y up, +Z forward). glTF files are right-handed;
// the loader mirrors X (positions, normals, node transforms, inverse bind matrices), which keeps
// the file's +Z front facing +Z. Triangles wind counter-clockwise seen from outside, which in
// this space means cross(b - a, c - a) points into the surface.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"
#include "engine/render/gpu_resource.h"

namespace dw {

// A run of indices drawn with one material: glTF primitives become sub-meshes, in file order.
struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// One node of the file's hierarchy, local transform relative to `parent` (-1 for a root).
struct MeshNode {
  std::string name;
  int parent = -1;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
};

// The skeleton that drives the vertices: joint i is node jointNodes[i].
struct MeshSkin {
  std::vector<int> jointNodes;
  std::vector<Mat4> inverseBindMatrices;  // one per joint; mesh space -> joint space
  // One per joint: joint rest world x inverse bind, what is drawn before any pose arrives (not
  // identity when the skeleton sits under a transformed root).
  std::vector<Mat4> restPalette;
};

class Mesh {
 public:
  static constexpr const char* kResourceKind = "mesh";
  static constexpr int kMaxJoints = 128;  // bone palette size the renderer accepts

  std::string name;
  MeshData data;                     // positions, normals, uvs, indices (all sub-meshes)
  std::vector<glm::uvec4> joints;    // per vertex, indices into skin.jointNodes; empty: rigid
  std::vector<Vec4> weights;         // per vertex, sum 1
  std::vector<Vec4> colors;          // per vertex, multiplied into the material; empty: white
  std::vector<SubMesh> subMeshes;    // at least one
  std::vector<MeshNode> nodes;       // file hierarchy (empty for primitives)
  int meshNode = -1;                 // node that carries the mesh, -1 when none
  MeshSkin skin;
  Vec3 boundsMin{0, 0, 0};  // of the drawn rest pose (skinned: placed by skin.restPalette)
  Vec3 boundsMax{0, 0, 0};

  mutable GpuSlot gpu;

  [[nodiscard]] bool Skinned() const { return !joints.empty() && !skin.jointNodes.empty(); }
  [[nodiscard]] size_t TriangleCount() const { return data.indices.size() / 3; }
  // Fills bounds and, when missing, flat-shaded normals and zero uvs; one sub-mesh when none.
  void Finish();

  // Built-in primitive by resource path; nullptr when the path names none.
  static std::shared_ptr<const Mesh> Primitive(std::string_view path);
  // Reads a .glb or .gltf file; nullptr with `error` naming the file and what is wrong.
  static std::shared_ptr<Mesh> LoadGltf(const std::string& file, std::string* error);
};

// Unit primitives centred on the origin (cube 1 m, sphere 1 m across, capsule 2 m tall and
// 1 m across, cylinder 2 m tall and 1 m across, plane 10 x 10 m facing +Y, quad 1 x 1 m facing -Z).
MeshData MakeCubeData();
MeshData MakeSphereData(int segments = 24, int rings = 16);
MeshData MakeCapsuleData(int segments = 24, int rings = 8);
MeshData MakeCylinderData(int segments = 24);
MeshData MakePlaneData(int cells = 10);
MeshData MakeQuadData();

}  // namespace dw
