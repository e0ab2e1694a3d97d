/*
 * Turns a ModelDesc into an in-memory tinygltf model and saves it as one binary file. Joints
 * become nodes first, so that jointNodes can translate joint indices into node indices for the
 * skin and the clips. Vertex, index, matrix and key data goes through one Packer, which appends it
 * to buffer 0 and hands back the accessor indices that the glTF objects refer to. Positions,
 * normals, rotations and inverse binds are mirrored on X on the way; leaving one out would make
 * mesh, skeleton and animation disagree.
 */
#include "tools/genmodels/glb_writer.h"

#include <tiny_gltf.h>

#include <cstring>

namespace genmodels {
namespace {

using dw::Mat4;

Vec3 MirrorX(Vec3 v) { return {-v.x, v.y, v.z}; }
// A mirror on X keeps the turn about X and reverses the turns about Y and Z. A quarter turn about
// Y with w = 0.707, y = 0.707 becomes w = 0.707, y = -0.707, the same turn the other way.
Quat MirrorX(Quat q) { return Quat(q.w, q.x, -q.y, -q.z); }
// The mirror matrix is its own inverse, so s * m * s is the same transform expressed in mirrored
// space. Products stay consistent: a mirrored inverse bind still cancels the mirrored bind pose.
Mat4 MirrorX(const Mat4& m) {
  const Mat4 s = glm::scale(Mat4(1), Vec3(-1, 1, 1));
  return s * m * s;
}

// Holds the model by reference, so the model must outlive it, and creates the one buffer in its
// constructor. Accessor writes to buffers[0] by index, so use a single Packer per model and
// construct it before adding data.
class Packer {
 public:
  explicit Packer(tinygltf::Model& m) : m_(m) { m_.buffers.emplace_back(); }

  // Appends raw bytes as one buffer view; returns an accessor over them.
  int Accessor(const void* data, size_t bytes, size_t count, int type, int componentType, int target,
               std::vector<double> min = {}, std::vector<double> max = {}) {
    // Pads with zeros to a multiple of 4, since glTF wants floats aligned to their size. After 10
    // bytes two zeros follow and the next view starts at 12, so the offset has to be read after
    // the padding.
    std::vector<unsigned char>& buf = m_.buffers[0].data;
    while (buf.size() % 4) buf.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buf.size();
    view.byteLength = bytes;
    if (target) view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buf.insert(buf.end(), p, p + bytes);
    m_.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(m_.bufferViews.size() - 1);
    a.count = count;
    a.type = type;
    a.componentType = componentType;
    a.minValues = std::move(min);
    a.maxValues = std::move(max);
    m_.accessors.push_back(a);
    return static_cast<int>(m_.accessors.size() - 1);
  }

 private:
  tinygltf::Model& m_;
};

// Splits the vertex structs into one flat array per attribute and adds one material per primitive,
// so material order follows primitive order even when two share a name.
void AddPrimitive(const Primitive& prim, bool skinned, Packer& pack, tinygltf::Model& m, tinygltf::Mesh& mesh) {
  std::vector<float> pos, nrm, uv, wts;
  std::vector<std::uint8_t> jnt;
  // Starts inside out so that the first vertex sets both corners. The box is taken from the
  // mirrored positions, because glTF requires POSITION bounds that match the stored data.
  Vec3 lo(1e9f), hi(-1e9f);
  for (const Vertex& v : prim.vertices) {
    const Vec3 p = MirrorX(v.position), n = MirrorX(v.normal);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    pos.insert(pos.end(), {p.x, p.y, p.z});
    nrm.insert(nrm.end(), {n.x, n.y, n.z});
    uv.insert(uv.end(), {v.uv.x, v.uv.y});
    jnt.insert(jnt.end(), v.joints, v.joints + 4);
    wts.insert(wts.end(), v.weights, v.weights + 4);
  }
  // Mirroring turns the solid inside out; swap two corners to face outwards again.
  std::vector<std::uint16_t> idx;
  // Triangle (0, 1, 2) is stored as (0, 2, 1). Indices shrink to 16 bits here, so those of a
  // primitive must fit in that range.
  for (size_t i = 0; i + 2 < prim.indices.size(); i += 3)
    idx.insert(idx.end(), {static_cast<std::uint16_t>(prim.indices[i]), static_cast<std::uint16_t>(prim.indices[i + 2]),
                           static_cast<std::uint16_t>(prim.indices[i + 1])});
  const size_t n = prim.vertices.size();
  tinygltf::Primitive out;
  out.mode = TINYGLTF_MODE_TRIANGLES;
  out.attributes["POSITION"] = pack.Accessor(pos.data(), pos.size() * 4, n, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                             TINYGLTF_TARGET_ARRAY_BUFFER, {lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z});
  out.attributes["NORMAL"] = pack.Accessor(nrm.data(), nrm.size() * 4, n, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                           TINYGLTF_TARGET_ARRAY_BUFFER);
  out.attributes["TEXCOORD_0"] = pack.Accessor(uv.data(), uv.size() * 4, n, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                               TINYGLTF_TARGET_ARRAY_BUFFER);
  if (skinned) {
    out.attributes["JOINTS_0"] = pack.Accessor(jnt.data(), jnt.size(), n, TINYGLTF_TYPE_VEC4,
                                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TARGET_ARRAY_BUFFER);
    out.attributes["WEIGHTS_0"] = pack.Accessor(wts.data(), wts.size() * 4, n, TINYGLTF_TYPE_VEC4,
                                                TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
  }
  out.indices = pack.Accessor(idx.data(), idx.size() * 2, idx.size(), TINYGLTF_TYPE_SCALAR,
                              TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
  tinygltf::Material mat;
  mat.name = prim.material;
  mat.pbrMetallicRoughness.baseColorFactor = {prim.color.x, prim.color.y, prim.color.z, 1.0};
  mat.pbrMetallicRoughness.metallicFactor = 0;
  mat.pbrMetallicRoughness.roughnessFactor = 0.8;
  m.materials.push_back(mat);
  out.material = static_cast<int>(m.materials.size() - 1);
  mesh.primitives.push_back(out);
}

tinygltf::Value EventsValue(const std::vector<dw::AnimationEvent>& events, bool loop) {
  tinygltf::Value::Array list;
  for (const dw::AnimationEvent& e : events) {
    tinygltf::Value::Object o;
    o["time"] = tinygltf::Value(static_cast<double>(e.time));
    o["operation"] = tinygltf::Value(e.operation);
    list.emplace_back(o);
  }
  tinygltf::Value::Object extras;
  extras["loop"] = tinygltf::Value(loop);
  if (!list.empty()) extras["events"] = tinygltf::Value(list);
  return tinygltf::Value(extras);
}

void AddClip(const dw::AnimationClip& clip, const std::vector<int>& jointNodes, Packer& pack, tinygltf::Model& m) {
  tinygltf::Animation anim;
  anim.name = clip.name;
  // Writes one key track as a sampler plus the channel that points to it. The first and last times
  // serve as the accessor's minimum and maximum, so times must ascend and hold at least one key;
  // the code below skips empty tracks before calling.
  auto addSampler = [&](const std::vector<float>& times, const std::vector<float>& values, int type, int node, const char* path,
                        dw::Interpolation interp) {
    const int input = pack.Accessor(times.data(), times.size() * 4, times.size(), TINYGLTF_TYPE_SCALAR,
                                    TINYGLTF_COMPONENT_TYPE_FLOAT, 0, {times.front()}, {times.back()});
    // The count is in keys, not floats: three rotation keys give 12 floats and a count of 3.
    const int output = pack.Accessor(values.data(), values.size() * 4, times.size(), type, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
    tinygltf::AnimationSampler s;
    s.input = input;
    s.output = output;
    s.interpolation = interp == dw::Interpolation::Step ? "STEP" : "LINEAR";
    anim.samplers.push_back(s);
    tinygltf::AnimationChannel ch;
    ch.sampler = static_cast<int>(anim.samplers.size() - 1);
    ch.target_node = node;
    ch.target_path = path;
    anim.channels.push_back(ch);
  };
  for (const dw::JointChannel& c : clip.channels) {
    // jointNodes is empty for an unskinned model, so clips with channels need a skeleton that
    // contains their joints.
    const int node = jointNodes[static_cast<size_t>(c.joint)];
    if (!c.translation.Empty()) {
      std::vector<float> v;
      for (const Vec3& t : c.translation.values) {
        const Vec3 p = MirrorX(t);
        v.insert(v.end(), {p.x, p.y, p.z});
      }
      addSampler(c.translation.times, v, TINYGLTF_TYPE_VEC3, node, "translation", c.translation.interpolation);
    }
    if (!c.rotation.Empty()) {
      std::vector<float> v;
      for (const Quat& r : c.rotation.values) {
        const Quat q = MirrorX(r);
        // glTF stores w last, whereas the Quat constructor takes it first.
        v.insert(v.end(), {q.x, q.y, q.z, q.w});
      }
      addSampler(c.rotation.times, v, TINYGLTF_TYPE_VEC4, node, "rotation", c.rotation.interpolation);
    }
    if (!c.scale.Empty()) {
      std::vector<float> v;
      // Scale needs no mirroring: the two sign flips on X cancel.
      for (const Vec3& s : c.scale.values) v.insert(v.end(), {s.x, s.y, s.z});
      addSampler(c.scale.times, v, TINYGLTF_TYPE_VEC3, node, "scale", c.scale.interpolation);
    }
  }
  anim.extras = EventsValue(clip.events, clip.loop);
  m.animations.push_back(anim);
}

}  // namespace

bool WriteGlb(const ModelDesc& desc, const std::string& file, std::string* error) {
  tinygltf::Model m;
  m.asset.version = "2.0";
  m.asset.generator = "Duskwell genmodels";
  Packer pack(m);
  tinygltf::Scene scene;
  scene.name = desc.name;

  std::vector<int> jointNodes;
  // A skeleton without joints counts as unskinned, since the skin below needs a first joint.
  const bool skinned = desc.skeleton && !desc.skeleton->joints.empty();
  if (skinned) {
    const dw::Skeleton& sk = *desc.skeleton;
    for (size_t j = 0; j < sk.joints.size(); ++j) {
      const dw::Joint& joint = sk.joints[j];
      tinygltf::Node node;
      node.name = joint.name;
      const Vec3 t = MirrorX(joint.bind.translation);
      const Quat r = MirrorX(joint.bind.rotation);
      node.translation = {t.x, t.y, t.z};
      if (r != Quat(1, 0, 0, 0)) node.rotation = {r.x, r.y, r.z, r.w};
      if (joint.bind.scale != Vec3(1)) node.scale = {joint.bind.scale.x, joint.bind.scale.y, joint.bind.scale.z};
      m.nodes.push_back(node);
      jointNodes.push_back(static_cast<int>(m.nodes.size() - 1));
      // Parents must precede their children in the joint list, because the parent's entry in
      // jointNodes is read here. A joint without a parent becomes a scene root.
      if (joint.parent >= 0)
        m.nodes[static_cast<size_t>(jointNodes[static_cast<size_t>(joint.parent)])].children.push_back(jointNodes.back());
      else
        scene.nodes.push_back(jointNodes.back());
    }
    std::vector<float> ibm;
    for (const dw::Joint& joint : sk.joints) {
      const Mat4 mm = MirrorX(joint.inverseBind);
      // glm and glTF both store matrices column by column, so the 16 floats copy straight over.
      ibm.insert(ibm.end(), &mm[0][0], &mm[0][0] + 16);
    }
    tinygltf::Skin skin;
    skin.name = desc.name + "Skin";
    skin.joints = jointNodes;
    skin.skeleton = jointNodes.front();
    skin.inverseBindMatrices = pack.Accessor(ibm.data(), ibm.size() * 4, sk.joints.size(), TINYGLTF_TYPE_MAT4,
                                             TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
    m.skins.push_back(skin);
  }

  tinygltf::Mesh mesh;
  mesh.name = desc.name;
  for (const Primitive& p : desc.primitives) AddPrimitive(p, skinned, pack, m, mesh);
  m.meshes.push_back(mesh);
  tinygltf::Node meshNode;
  meshNode.name = desc.name;
  meshNode.mesh = 0;
  if (skinned) meshNode.skin = 0;
  m.nodes.push_back(meshNode);
  scene.nodes.push_back(static_cast<int>(m.nodes.size() - 1));

  for (const dw::AnimationClip& clip : desc.clips) AddClip(clip, jointNodes, pack, m);
  m.scenes.push_back(scene);
  m.defaultScene = 0;

  tinygltf::TinyGLTF writer;
  if (!writer.WriteGltfSceneToFile(&m, file, true, true, false, true)) {
    if (error) *error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace genmodels
