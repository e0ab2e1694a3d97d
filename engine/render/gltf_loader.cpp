// glTF 2.0 -> Mesh. Images are not decoded: materials come from our own .mat files.
#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/resources/gltf_file.h"

namespace dw {
namespace {

// glTF is right-handed; mirroring X gives our left-handed space and keeps +Z as the front.
const Mat4 kMirror = glm::scale(Mat4(1), Vec3(-1, 1, 1));

class Reader {
 public:
  Reader(const tinygltf::Model& model, std::string file) : m_(model), file_(std::move(file)) {}

  // Reads `count` x `comps` floats of an accessor (normalised integers scaled to 0..1).
  bool Floats(int accessorIndex, int comps, std::vector<float>& out, const std::string& what) {
    const tinygltf::Accessor* a = Accessor(accessorIndex, what);
    if (!a) return false;
    const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a->type));
    if (have != comps) return Fail(what + ": expected " + std::to_string(comps) + " components, got " + std::to_string(have));
    const unsigned char* base = nullptr;
    size_t stride = 0;
    if (!Locate(*a, what, base, stride)) return false;
    out.resize(a->count * static_cast<size_t>(comps));
    for (size_t i = 0; i < a->count; ++i)
      for (int c = 0; c < comps; ++c) {
        const unsigned char* p = base + i * stride;
        float v = 0;
        switch (a->componentType) {
          case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p + 4 * c, 4); break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = p[c] / (a->normalized ? 255.0f : 1.0f); break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t s;
            std::memcpy(&s, p + 2 * c, 2);
            v = s / (a->normalized ? 65535.0f : 1.0f);
            break;
          }
          default: return Fail(what + ": unsupported component type " + std::to_string(a->componentType));
        }
        out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = v;
      }
    return true;
  }

  bool Indices(int accessorIndex, std::vector<std::uint32_t>& out, const std::string& what) {
    const tinygltf::Accessor* a = Accessor(accessorIndex, what);
    if (!a) return false;
    const unsigned char* base = nullptr;
    size_t stride = 0;
    if (!Locate(*a, what, base, stride)) return false;
    out.resize(a->count);
    for (size_t i = 0; i < a->count; ++i) {
      const unsigned char* p = base + i * stride;
      switch (a->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = p[0]; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t s;
          std::memcpy(&s, p, 2);
          out[i] = s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[i], p, 4); break;
        default: return Fail(what + ": unsupported index type " + std::to_string(a->componentType));
      }
    }
    return true;
  }

  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + what;
    return false;
  }
  [[nodiscard]] const std::string& Error() const { return error_; }

 private:
  const tinygltf::Accessor* Accessor(int index, const std::string& what) {
    if (index < 0 || static_cast<size_t>(index) >= m_.accessors.size()) {
      Fail(what + ": accessor " + std::to_string(index) + " does not exist");
      return nullptr;
    }
    const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(index)];
    if (a.sparse.isSparse) {
      Fail(what + ": sparse accessors are not supported");
      return nullptr;
    }
    return &a;
  }

  // Checks that every element lies inside its buffer.
  bool Locate(const tinygltf::Accessor& a, const std::string& what, const unsigned char*& base, size_t& stride) {
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m_.bufferViews.size())
      return Fail(what + ": accessor has no buffer view");
    const tinygltf::BufferView& view = m_.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= m_.buffers.size()) return Fail(what + ": bad buffer index");
    const tinygltf::Buffer& buffer = m_.buffers[static_cast<size_t>(view.buffer)];
    const int elementSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType)) *
                            tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    if (elementSize <= 0) return Fail(what + ": bad accessor type");
    stride = view.byteStride ? view.byteStride : static_cast<size_t>(elementSize);
    const size_t start = view.byteOffset + a.byteOffset;
    const size_t need = a.count == 0 ? 0 : start + (a.count - 1) * stride + static_cast<size_t>(elementSize);
    if (need > buffer.data.size() || a.byteOffset + (a.count ? (a.count - 1) * stride + elementSize : 0) > view.byteLength)
      return Fail(what + ": accessor reads past the end of its buffer");
    base = buffer.data.data() + start;
    return true;
  }

  const tinygltf::Model& m_;
  std::string file_;
  std::string error_;
};

Mat4 NodeLocalRh(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    Mat4 m;
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
    return m;
  }
  Mat4 m(1);
  if (n.translation.size() == 3) m = glm::translate(m, Vec3(n.translation[0], n.translation[1], n.translation[2]));
  if (n.rotation.size() == 4)
    m *= glm::mat4_cast(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                             static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
  if (n.scale.size() == 3) m = glm::scale(m, Vec3(n.scale[0], n.scale[1], n.scale[2]));
  return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::LoadGltf(const std::string& file, std::string* error) {
  std::string err, warn;
  const std::shared_ptr<const tinygltf::Model> parsed = ReadGltfFileShared(file, err, &warn);
  if (!parsed) {
    if (error) *error = file + ": not a readable glTF file (" + err + ")";
    return nullptr;
  }
  const tinygltf::Model& model = *parsed;
  if (!warn.empty()) LogWarning("{}: {}", file, warn);

  const size_t nodeCount = model.nodes.size();
  std::vector<int> parent(nodeCount, -1);
  for (size_t i = 0; i < nodeCount; ++i)
    for (int c : model.nodes[i].children) {
      if (c < 0 || static_cast<size_t>(c) >= nodeCount || parent[static_cast<size_t>(c)] != -1 || static_cast<size_t>(c) == i) {
        if (error) *error = file + ": node " + std::to_string(i) + ": bad child " + std::to_string(c);
        return nullptr;
      }
      parent[static_cast<size_t>(c)] = static_cast<int>(i);
    }
  // World matrices (right-handed); a cycle shows as a chain longer than the node count.
  std::vector<Mat4> world(nodeCount);
  for (size_t i = 0; i < nodeCount; ++i) {
    Mat4 m = NodeLocalRh(model.nodes[i]);
    size_t steps = 0;
    for (int p = parent[i]; p >= 0; p = parent[static_cast<size_t>(p)]) {
      if (++steps > nodeCount) {
        if (error) *error = file + ": node hierarchy has a cycle";
        return nullptr;
      }
      m = NodeLocalRh(model.nodes[static_cast<size_t>(p)]) * m;
    }
    world[i] = m;
  }

  auto mesh = std::make_shared<Mesh>();
  mesh->name = file;
  for (size_t i = 0; i < nodeCount; ++i) {
    const tinygltf::Node& n = model.nodes[i];
    MeshNode node;
    node.name = n.name;
    node.parent = parent[i];
    Vec3 scale, translation, skew;
    Vec4 perspective;
    Quat rotation;
    glm::decompose(kMirror * NodeLocalRh(n) * kMirror, scale, rotation, translation, skew, perspective);
    node.position = translation;
    node.rotation = glm::normalize(rotation);
    node.scale = scale;
    mesh->nodes.push_back(node);
  }

  // Skinned meshes of the first skin win; otherwise every mesh node is merged in file space.
  int skinIndex = -1;
  for (size_t i = 0; i < nodeCount && skinIndex < 0; ++i)
    if (model.nodes[i].mesh >= 0 && model.nodes[i].skin >= 0) skinIndex = model.nodes[i].skin;
  if (skinIndex >= static_cast<int>(model.skins.size())) {
    if (error) *error = file + ": skin " + std::to_string(skinIndex) + " does not exist";
    return nullptr;
  }

  Reader reader(model, file);
  for (size_t ni = 0; ni < nodeCount; ++ni) {
    const tinygltf::Node& node = model.nodes[ni];
    if (node.mesh < 0) continue;
    if (skinIndex >= 0 && node.skin != skinIndex) continue;
    if (static_cast<size_t>(node.mesh) >= model.meshes.size()) {
      reader.Fail("node '" + node.name + "': mesh " + std::to_string(node.mesh) + " does not exist");
      break;
    }
    if (mesh->meshNode < 0) mesh->meshNode = static_cast<int>(ni);
    // Skinned vertices stay in bind space (glTF ignores the skinned node's own transform).
    const Mat4 toSpace = skinIndex >= 0 ? kMirror : kMirror * world[ni];
    const glm::mat3 normalSpace = glm::transpose(glm::inverse(glm::mat3(toSpace)));
    const tinygltf::Mesh& gm = model.meshes[static_cast<size_t>(node.mesh)];
    for (size_t pi = 0; pi < gm.primitives.size(); ++pi) {
      const tinygltf::Primitive& prim = gm.primitives[pi];
      const std::string what = "mesh '" + gm.name + "' primitive " + std::to_string(pi);
      if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) {
        LogWarning("{}: {}: mode {} is not triangles, skipped", file, what, prim.mode);
        continue;
      }
      auto attr = [&](const char* name) {
        auto it = prim.attributes.find(name);
        return it == prim.attributes.end() ? -1 : it->second;
      };
      if (attr("POSITION") < 0) {
        reader.Fail(what + ": no POSITION attribute");
        break;
      }
      std::vector<float> pos, nrm, uv, jnt, wgt;
      if (!reader.Floats(attr("POSITION"), 3, pos, what + " POSITION")) break;
      const size_t count = pos.size() / 3;
      const auto sameCount = [&](const std::vector<float>& v, size_t comps, const char* name) {
        return v.size() == count * comps || reader.Fail(what + " " + name + ": count differs from POSITION");
      };
      if (attr("NORMAL") >= 0 && !(reader.Floats(attr("NORMAL"), 3, nrm, what + " NORMAL") && sameCount(nrm, 3, "NORMAL"))) break;
      if (attr("TEXCOORD_0") >= 0 &&
          !(reader.Floats(attr("TEXCOORD_0"), 2, uv, what + " TEXCOORD_0") && sameCount(uv, 2, "TEXCOORD_0")))
        break;
      if (skinIndex >= 0) {
        if (attr("JOINTS_0") < 0 || attr("WEIGHTS_0") < 0) {
          reader.Fail(what + ": skinned mesh without JOINTS_0 / WEIGHTS_0");
          break;
        }
        if (!(reader.Floats(attr("JOINTS_0"), 4, jnt, what + " JOINTS_0") && sameCount(jnt, 4, "JOINTS_0"))) break;
        if (!(reader.Floats(attr("WEIGHTS_0"), 4, wgt, what + " WEIGHTS_0") && sameCount(wgt, 4, "WEIGHTS_0"))) break;
      }
      std::vector<std::uint32_t> idx;
      if (prim.indices >= 0) {
        if (!reader.Indices(prim.indices, idx, what + " indices")) break;
      } else {
        idx.resize(count);
        for (size_t i = 0; i < count; ++i) idx[i] = static_cast<std::uint32_t>(i);
      }
      if (idx.size() % 3 != 0) {
        reader.Fail(what + ": index count is not a multiple of 3");
        break;
      }
      bool badIndex = false;
      for (std::uint32_t i : idx) badIndex = badIndex || i >= count;
      if (badIndex) {
        reader.Fail(what + ": index out of range");
        break;
      }

      const auto base = static_cast<std::uint32_t>(mesh->data.positions.size());
      const auto firstIndex = static_cast<std::uint32_t>(mesh->data.indices.size());
      for (size_t i = 0; i < count; ++i) {
        mesh->data.positions.push_back(Vec3(toSpace * Vec4(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2], 1)));
        mesh->data.normals.push_back(nrm.empty() ? Vec3(0, 1, 0)
                                                 : glm::normalize(normalSpace * Vec3(nrm[3 * i], nrm[3 * i + 1], nrm[3 * i + 2])));
        mesh->data.uvs.push_back(uv.empty() ? Vec2(0) : Vec2(uv[2 * i], uv[2 * i + 1]));
        if (skinIndex >= 0) {
          mesh->joints.emplace_back(jnt[4 * i], jnt[4 * i + 1], jnt[4 * i + 2], jnt[4 * i + 3]);
          Vec4 w(wgt[4 * i], wgt[4 * i + 1], wgt[4 * i + 2], wgt[4 * i + 3]);
          const float sum = w.x + w.y + w.z + w.w;
          mesh->weights.push_back(sum > 1e-6f ? w / sum : Vec4(1, 0, 0, 0));
        }
      }
      // Mirroring X turns the file's counter-clockwise (right-handed) triangles into ours.
      for (std::uint32_t i : idx) mesh->data.indices.push_back(base + i);
      mesh->subMeshes.push_back({firstIndex, static_cast<std::uint32_t>(idx.size())});
    }
    if (!reader.Error().empty()) break;
  }
  if (!reader.Error().empty()) {
    if (error) *error = reader.Error();
    return nullptr;
  }
  if (mesh->data.positions.empty()) {
    if (error) *error = file + ": no triangle meshes in the file";
    return nullptr;
  }

  if (skinIndex >= 0) {
    const tinygltf::Skin& skin = model.skins[static_cast<size_t>(skinIndex)];
    if (skin.joints.size() > static_cast<size_t>(kMaxJoints)) {
      if (error) *error = file + ": skin '" + skin.name + "' has " + std::to_string(skin.joints.size()) + " joints (at most " +
                          std::to_string(kMaxJoints) + ")";
      return nullptr;
    }
    for (int j : skin.joints) {
      if (j < 0 || static_cast<size_t>(j) >= nodeCount) {
        if (error) *error = file + ": skin '" + skin.name + "': joint node " + std::to_string(j) + " does not exist";
        return nullptr;
      }
      mesh->skin.jointNodes.push_back(j);
    }
    std::vector<float> ibm;
    if (skin.inverseBindMatrices >= 0) {
      if (!reader.Floats(skin.inverseBindMatrices, 16, ibm, "skin '" + skin.name + "' inverseBindMatrices") ||
          ibm.size() != skin.joints.size() * 16) {
        if (error) *error = reader.Error().empty() ? file + ": skin '" + skin.name + "': inverse bind matrix count differs from joints" : reader.Error();
        return nullptr;
      }
    }
    for (size_t j = 0; j < skin.joints.size(); ++j) {
      Mat4 m(1);
      if (!ibm.empty()) std::memcpy(glm::value_ptr(m), &ibm[16 * j], sizeof(float) * 16);
      mesh->skin.inverseBindMatrices.push_back(kMirror * m * kMirror);
    }
    for (const glm::uvec4& j : mesh->joints)
      if (glm::any(glm::greaterThanEqual(j, glm::uvec4(static_cast<unsigned>(skin.joints.size()))))) {
        if (error) *error = file + ": JOINTS_0 names a joint the skin does not have";
        return nullptr;
      }
  }
  mesh->Finish();
  return mesh;
}

}  // namespace dw
