// glTF 2.0 -> Mesh. Images are not decoded: materials come from our own .mat files.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <cstring>
#include <set>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/resources/gltf_access.h"
#include "engine/resources/gltf_file.h"

namespace dw {
namespace {

// glTF is right-handed; mirroring X gives our left-handed space and keeps +Z as the front.
const Mat4 kMirror = glm::scale(Mat4(1), Vec3(-1, 1, 1));

// kMirror is its own inverse, so this goes back to file space, applies m and mirrors again: a move
// by (2, 0, 0) becomes (-2, 0, 0). Products carry over, Mirrored(a) * Mirrored(b) being Mirrored(a
// * b).
Mat4 Mirrored(const Mat4& m) { return kMirror * m * kMirror; }

// Attributes the mesh uses; any other is reported once as ignored.
const std::set<std::string> kUnderstood = {"POSITION", "NORMAL", "TEXCOORD_0", "COLOR_0", "JOINTS_0", "WEIGHTS_0", "TANGENT"};

// Area-weighted normals of one primitive's triangles (`base` is its first vertex): vertices shared
// by indices come out smooth, unshared ones (unindexed triangles) flat. Winding as in mesh.h.
void ComputeNormals(MeshData& d, size_t base, const std::vector<std::uint32_t>& idx) {
  // Earlier primitives already have one normal per vertex, so the resize adds entries for this
  // primitive only.
  d.normals.resize(d.positions.size(), Vec3(0));
  for (size_t i = base; i < d.positions.size(); ++i) d.normals[i] = Vec3(0);
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const size_t a = base + idx[i], b = base + idx[i + 1], c = base + idx[i + 2];
    // The cross product is twice the triangle's area long, which gives the weighting. Positions
    // are already mirrored, hence c before b: the file's (0,0,0), (1,0,0), (0,1,0) faces +Z,
    // arrives as (0,0,0), (-1,0,0), (0,1,0) and still yields (0, 0, 1).
    const Vec3 n = glm::cross(d.positions[c] - d.positions[a], d.positions[b] - d.positions[a]);
    d.normals[a] += n;
    d.normals[b] += n;
    d.normals[c] += n;
  }
  for (size_t i = base; i < d.positions.size(); ++i) {
    const float len = glm::length(d.normals[i]);
    // A vertex used by no triangle, or only by ones without area, sums to zero; it gets the up
    // vector instead of a division by zero.
    d.normals[i] = len > 1e-12f ? d.normals[i] / len : Vec3(0, 1, 0);
  }
}

// Bounds of the vertices where the rest pose puts them (what the renderer culls by).
void FitBoundsToRestPose(Mesh& mesh) {
  // Needs ReadSkin's palette and a joints and weights entry for each position; joint numbers index
  // the palette unchecked.
  const std::vector<Mat4>& rest = mesh.skin.restPalette;
  for (size_t i = 0; i < mesh.data.positions.size(); ++i) {
    Mat4 skin(0);
    for (int k = 0; k < 4; ++k) skin += mesh.weights[i][k] * rest[mesh.joints[i][k]];
    const Vec3 p = Vec3(skin * Vec4(mesh.data.positions[i], 1));
    mesh.boundsMin = i == 0 ? p : glm::min(mesh.boundsMin, p);
    mesh.boundsMax = i == 0 ? p : glm::max(mesh.boundsMax, p);
  }
}

// Builds one Mesh from a parsed model. ReadNodes must run first because it settles world_, skin_
// and rigid_, on which ReadMeshes and ReadSkin branch. The model is held by reference and has to
// outlive the loader.
class Loader {
 public:
  Loader(const tinygltf::Model& model, std::string file) : m_(model), file_(std::move(file)) {}

  std::shared_ptr<Mesh> Load(std::string* error) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = file_;
    if (!ReadNodes(*mesh) || !ReadMeshes(*mesh) || !ReadSkin(*mesh)) {
      if (error) *error = error_;
      return nullptr;
    }
    if (mesh->data.positions.empty()) {
      if (error) *error = file_ + ": no triangle meshes in the file";
      return nullptr;
    }
    // Colours can end short of the positions. With 3 plain, 4 coloured and 5 plain vertices,
    // ReadPrimitive leaves 7 entries and the resize adds 5 white ones.
    if (!anyColors_) mesh->colors.clear();
    else mesh->colors.resize(mesh->data.positions.size(), Vec4(1));
    mesh->Finish();
    // Comes after Finish so that the rest pose bounds are the last ones written.
    if (mesh->Skinned()) FitBoundsToRestPose(*mesh);
    for (const std::string& e : m_.extensionsUsed) ignored_.insert("extension " + e);
    if (!ignored_.empty()) LogWarning("{}: ignored: {}", file_, fmt::join(ignored_, ", "));
    return mesh;
  }

 private:
  // Keeps the first message and returns false, so a check can end with `return Fail(...)`.
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + what;
    return false;
  }

  // Appends one MeshNode per glTF node in file order, so file node numbers serve unchanged as
  // parent, meshNode and jointNodes.
  bool ReadNodes(Mesh& mesh) {
    if (std::string err = gltf::ReadParents(m_, parent_); !err.empty()) return Fail(err);
    world_ = gltf::WorldMatrices(m_, parent_);
    for (size_t i = 0; i < m_.nodes.size(); ++i) {
      MeshNode node;
      node.name = m_.nodes[i].name;
      node.parent = parent_[i];
      Vec3 scale, translation, skew;
      Vec4 perspective;
      Quat rotation;
      // Only translation, rotation and scale are carried over; skew and perspective are there
      // because decompose wants a place for them.
      glm::decompose(Mirrored(gltf::LocalMatrix(m_.nodes[i])), scale, rotation, translation, skew, perspective);
      node.position = translation;
      node.rotation = glm::normalize(rotation);
      node.scale = scale;
      mesh.nodes.push_back(node);
    }
    skin_ = gltf::ChosenSkin(m_);
    // A negative skin_ means no skin and passes this check.
    if (skin_ >= static_cast<int>(m_.skins.size())) return Fail(fmt::format("skin {} does not exist", skin_));
    rigid_ = gltf::AnimatesPlainNodes(m_);
    if (rigid_ && m_.nodes.size() > gltf::kMaxAnimatedNodes) {
      // Above the limit the file still loads: with rigid_ off before ReadMeshes runs, vertices get
      // no joints and stay merged at their rest placement.
      rigid_ = false;
      ignored_.insert(fmt::format("node animation ({} nodes, at most {})", m_.nodes.size(), gltf::kMaxAnimatedNodes));
    }
    return true;
  }

  // Skinned meshes of the chosen skin; otherwise every mesh node, placed by its node (merged in
  // file space, or bound to its own node when the file animates nodes).
  bool ReadMeshes(Mesh& mesh) {
    for (size_t ni = 0; ni < m_.nodes.size(); ++ni) {
      const tinygltf::Node& node = m_.nodes[ni];
      if (node.mesh < 0) continue;
      if (skin_ >= 0 && node.skin != skin_) {
        ignored_.insert(fmt::format("mesh nodes not on skin {}", skin_));
        continue;
      }
      if (static_cast<size_t>(node.mesh) >= m_.meshes.size())
        return Fail(fmt::format("node '{}': mesh {} does not exist", node.name, node.mesh));
      // Remembers the first mesh node taken, not the last.
      if (mesh.meshNode < 0) mesh.meshNode = static_cast<int>(ni);
      // Skinned vertices stay in bind space (glTF ignores the skinned node's own transform).
      const Mat4 toSpace = skin_ >= 0 ? kMirror : kMirror * world_[ni];
      // A mesh used by several nodes is read once for each of them, so its vertices are repeated
      // at each placement.
      const tinygltf::Mesh& gm = m_.meshes[static_cast<size_t>(node.mesh)];
      for (size_t pi = 0; pi < gm.primitives.size(); ++pi)
        if (!ReadPrimitive(mesh, gm, pi, toSpace, static_cast<int>(ni))) return false;
    }
    return true;
  }

  // Reads an accessor whose component count must be one of `comps`, and reports the one met
  // through `found`. `count` is the vertex count to match: for 100 vertices, a four-component
  // COLOR_0 must give 400 floats. SIZE_MAX skips that test, as for POSITION, which sets the count.
  bool Floats(int accessor, std::initializer_list<int> comps, std::vector<float>& out, const std::string& what,
              size_t count, int* found = nullptr) {
    int have = 0;
    if (std::string err = gltf::ReadFloatsOf(m_, accessor, comps, have, out); !err.empty()) return Fail(what + ": " + err);
    if (found) *found = have;
    if (count != SIZE_MAX && out.size() != count * static_cast<size_t>(have))
      return Fail(fmt::format("{}: accessor {} has {} elements, POSITION has {}", what, accessor, out.size() / have, count));
    return true;
  }

  // Appends one primitive to the merged vertex and index arrays. Each check that can fail comes
  // before the first write to `mesh`, so a rejected primitive adds nothing. Primitives that are
  // not triangles are noted and skipped with true, which lets the rest of the file load.
  bool ReadPrimitive(Mesh& mesh, const tinygltf::Mesh& gm, size_t pi, const Mat4& toSpace, int node) {
    const tinygltf::Primitive& prim = gm.primitives[pi];
    const std::string what = fmt::format("mesh '{}' primitive {}", gm.name, pi);
    // Triangles are glTF's default mode, so an unset mode (-1) is accepted as well.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) {
      ignored_.insert(fmt::format("primitives of mode {} (not triangles)", prim.mode));
      return true;
    }
    const auto attr = [&](const char* name) {
      auto it = prim.attributes.find(name);
      return it == prim.attributes.end() ? -1 : it->second;
    };
    for (const auto& [name, accessor] : prim.attributes)
      if (!kUnderstood.count(name)) ignored_.insert("attribute " + name);
    if (!prim.targets.empty()) ignored_.insert("morph targets");
    if (attr("POSITION") < 0) return Fail(what + ": no POSITION attribute");
    std::vector<float> pos, nrm, uv, col, jnt, wgt;
    if (!Floats(attr("POSITION"), {3}, pos, what + " POSITION", SIZE_MAX)) return false;
    const size_t count = pos.size() / 3;
    int colorComps = 0;
    if (attr("NORMAL") >= 0 && !Floats(attr("NORMAL"), {3}, nrm, what + " NORMAL", count)) return false;
    if (attr("TEXCOORD_0") >= 0 && !Floats(attr("TEXCOORD_0"), {2}, uv, what + " TEXCOORD_0", count)) return false;
    if (attr("COLOR_0") >= 0 && !Floats(attr("COLOR_0"), {3, 4}, col, what + " COLOR_0", count, &colorComps)) return false;
    if (skin_ >= 0) {
      if (attr("JOINTS_0") < 0 || attr("WEIGHTS_0") < 0) return Fail(what + ": skinned mesh without JOINTS_0 / WEIGHTS_0");
      if (!Floats(attr("JOINTS_0"), {4}, jnt, what + " JOINTS_0", count)) return false;
      if (!Floats(attr("WEIGHTS_0"), {4}, wgt, what + " WEIGHTS_0", count)) return false;
      // Checked before they become integers: a negative or huge float has no unsigned value.
      const auto joints = static_cast<float>(m_.skins[static_cast<size_t>(skin_)].joints.size());
      // Written as a negated range test so that NaN, which fails both comparisons, is rejected
      // too.
      for (float j : jnt)
        if (!(j >= 0 && j < joints)) return Fail(fmt::format("{} JOINTS_0: joint {} is not one of the skin's {}", what, j, joints));
    }
    std::vector<std::uint32_t> idx;
    if (prim.indices >= 0) {
      if (std::string err = gltf::ReadIndices(m_, prim.indices, idx); !err.empty()) return Fail(what + " indices: " + err);
    } else {
      // Without indices the vertices are numbered 0, 1, 2, ..., so the code below handles indexed
      // triangles only.
      idx.resize(count);
      for (size_t i = 0; i < count; ++i) idx[i] = static_cast<std::uint32_t>(i);
    }
    if (idx.size() % 3 != 0) return Fail(what + ": index count is not a multiple of 3");
    // Indices are still relative to this primitive. One past `count` would make ComputeNormals and
    // the final index list reach outside its vertices.
    for (std::uint32_t i : idx)
      if (i >= count) return Fail(fmt::format("{}: index out of range ({} for {} vertices)", what, i, count));

    MeshData& d = mesh.data;
    const size_t base = d.positions.size();
    const auto firstIndex = static_cast<std::uint32_t>(d.indices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale. Mirroring aside,
    // doubling X turns the normal (1, 1, 0) towards (0.5, 1, 0), where the plain matrix would tilt
    // it to (2, 1, 0).
    const glm::mat3 normalSpace = glm::transpose(glm::inverse(glm::mat3(toSpace)));
    if (!col.empty()) {
      anyColors_ = true;
      // Gives the uncoloured vertices before this primitive white entries, so that colours and
      // positions share their indices.
      mesh.colors.resize(base, Vec4(1));
    }
    for (size_t i = 0; i < count; ++i) {
      d.positions.push_back(Vec3(toSpace * Vec4(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2], 1)));
      if (!nrm.empty()) d.normals.push_back(glm::normalize(normalSpace * Vec3(nrm[3 * i], nrm[3 * i + 1], nrm[3 * i + 2])));
      d.uvs.push_back(uv.empty() ? Vec2(0) : Vec2(uv[2 * i], uv[2 * i + 1]));
      if (!col.empty()) {
        const float* c = &col[static_cast<size_t>(colorComps) * i];
        mesh.colors.emplace_back(c[0], c[1], c[2], colorComps == 4 ? c[3] : 1.0f);
      }
      if (skin_ >= 0) {
        mesh.joints.emplace_back(jnt[4 * i], jnt[4 * i + 1], jnt[4 * i + 2], jnt[4 * i + 3]);
        Vec4 w(wgt[4 * i], wgt[4 * i + 1], wgt[4 * i + 2], wgt[4 * i + 3]);
        const float sum = w.x + w.y + w.z + w.w;
        // Weights must sum to 1 or the blended matrix would scale the vertex: (2, 2, 0, 0) becomes
        // (0.5, 0.5, 0, 0). With no usable weight the vertex follows its first joint fully.
        mesh.weights.push_back(sum > 1e-6f ? w / sum : Vec4(1, 0, 0, 0));
      } else if (rigid_) {
        // The joint number is the node's own index, which holds because ReadSkin then makes each
        // node a joint in the same order.
        mesh.joints.emplace_back(static_cast<unsigned>(node), 0u, 0u, 0u);
        mesh.weights.emplace_back(1, 0, 0, 0);
      }
    }
    // Runs once this primitive's positions are in, and takes idx without the base, which it adds
    // itself.
    if (nrm.empty()) ComputeNormals(d, base, idx);
    // Mirroring X turns the file's counter-clockwise (right-handed) triangles into ours.
    for (std::uint32_t i : idx) d.indices.push_back(static_cast<std::uint32_t>(base) + i);
    // The range covers just the indices appended above, since firstIndex was taken before them.
    mesh.subMeshes.push_back({firstIndex, static_cast<std::uint32_t>(idx.size())});
    return true;
  }

  // Fills jointNodes, inverseBindMatrices and restPalette in step, one entry per joint, in the
  // order that the vertices' joint numbers refer to.
  bool ReadSkin(Mesh& mesh) {
    if (rigid_) {
      // Every node a joint in node order; at rest each palette entry is identity.
      for (size_t i = 0; i < m_.nodes.size(); ++i) {
        mesh.skin.jointNodes.push_back(static_cast<int>(i));
        // The vertices already contain their node's rest placement. Its inverse takes that out
        // again, so a moving node applies only its change from rest.
        mesh.skin.inverseBindMatrices.push_back(glm::inverse(Mirrored(world_[i])));
        mesh.skin.restPalette.push_back(Mat4(1));
      }
      return true;
    }
    if (skin_ < 0) return true;
    const tinygltf::Skin& skin = m_.skins[static_cast<size_t>(skin_)];
    const std::string what = fmt::format("skin {} '{}'", skin_, skin.name);
    if (skin.joints.size() > static_cast<size_t>(Mesh::kMaxJoints))
      return Fail(fmt::format("{} has {} joints (at most {})", what, skin.joints.size(), Mesh::kMaxJoints));
    for (int j : skin.joints) {
      if (j < 0 || static_cast<size_t>(j) >= m_.nodes.size()) return Fail(fmt::format("{}: joint node {} does not exist", what, j));
      mesh.skin.jointNodes.push_back(j);
    }
    std::vector<float> ibm;
    // Without this accessor ibm stays empty and each joint uses the identity, which is glTF's
    // default.
    if (skin.inverseBindMatrices >= 0) {
      if (std::string err = gltf::ReadFloats(m_, skin.inverseBindMatrices, 16, ibm); !err.empty())
        return Fail(what + " inverseBindMatrices: " + err);
      if (ibm.size() != skin.joints.size() * 16) return Fail(what + ": inverse bind matrix count differs from joints");
    }
    for (size_t j = 0; j < skin.joints.size(); ++j) {
      Mat4 m(1);
      // Accessor matrices and glm are both column-major, so the 16 floats can be copied straight
      // over.
      if (!ibm.empty()) std::memcpy(glm::value_ptr(m), &ibm[16 * j], sizeof(float) * 16);
      mesh.skin.inverseBindMatrices.push_back(Mirrored(m));
      // Skinned vertices were only mirrored on loading. This matrix undoes the mirror, applies
      // inverse bind and joint placement in file space, and mirrors the result.
      mesh.skin.restPalette.push_back(Mirrored(world_[static_cast<size_t>(skin.joints[j])] * m));
    }
    return true;
  }

  const tinygltf::Model& m_;
  std::string file_;
  std::string error_;
  std::vector<int> parent_;
  std::vector<Mat4> world_;
  // Index into the file's skins, negative for none. It decides which mesh nodes are read and
  // whether JOINTS_0 and WEIGHTS_0 are required.
  int skin_ = -1;
  // Set when plain nodes are animated: each vertex is then bound with full weight to the node that
  // placed it.
  bool rigid_ = false;
  bool anyColors_ = false;
  // A set, so a feature met in many primitives shows up once in the single warning Load writes.
  std::set<std::string> ignored_;
};

}  // namespace

// Returns null when the file cannot be parsed or Loader rejects its content, with the reason in
// `error` if that is given. Parser warnings are logged and do not stop the load.
std::shared_ptr<Mesh> Mesh::LoadGltf(const std::string& file, std::string* error) {
  std::string err, warn;
  const std::shared_ptr<const tinygltf::Model> parsed = ReadGltfFileShared(file, err, &warn);
  if (!parsed) {
    if (error) *error = file + ": not a readable glTF file (" + err + ")";
    return nullptr;
  }
  if (!warn.empty()) LogWarning("{}: {}", file, warn);
  // `parsed` keeps the model alive until Load returns, as Loader holds only a reference to it.
  return Loader(*parsed, file).Load(error);
}

}  // namespace dw
