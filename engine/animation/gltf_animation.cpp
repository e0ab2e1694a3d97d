// Skeleton and clips from glTF 2.0 through tinygltf. Every index from the file is checked
// before use: a damaged file gives an error naming the file and the item, never a crash.
#include <fmt/format.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/animation/animated_model.h"
#include "engine/resources/gltf_file.h"

namespace dw {
namespace {

// glTF is right-handed; the engine mirrors X.
Vec3 MirrorX(const Vec3& v) { return {-v.x, v.y, v.z}; }
Quat MirrorX(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }
Mat4 MirrorX(const Mat4& m) {
  const Mat4 s = glm::scale(Mat4(1), Vec3(-1, 1, 1));
  return s * m * s;
}

Mat4 NodeLocalMatrix(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    Mat4 m;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(n.matrix[static_cast<size_t>(c * 4 + r)]);
    return MirrorX(m);
  }
  JointPose p;
  if (n.translation.size() == 3)
    p.translation = MirrorX(Vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                 static_cast<float>(n.translation[2])));
  if (n.rotation.size() == 4)
    p.rotation = glm::normalize(MirrorX(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                             static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]))));
  if (n.scale.size() == 3)
    p.scale = Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2]));
  return p.Matrix();
}

JointPose DecomposeNode(const tinygltf::Node& n) {
  const Mat4 m = NodeLocalMatrix(n);
  JointPose p;
  p.translation = Vec3(m[3]);
  p.scale = Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
  Mat4 r(1);
  for (int c = 0; c < 3; ++c) r[c] = Vec4(Vec3(m[c]) / (p.scale[c] > 0 ? p.scale[c] : 1.0f), 0);
  p.rotation = glm::normalize(glm::quat_cast(r));
  return p;
}

float ReadNormalized(const unsigned char* src, int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, src, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_BYTE: return std::max(static_cast<float>(*reinterpret_cast<const signed char*>(src)) / 127.0f, -1.0f);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return static_cast<float>(*src) / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      std::int16_t v;
      std::memcpy(&v, src, 2);
      return std::max(static_cast<float>(v) / 32767.0f, -1.0f);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, src, 2);
      return static_cast<float>(v) / 65535.0f;
    }
    default: return 0;
  }
}

// Reads `components` numbers per element of an accessor into `out`; "" or what is wrong.
std::string ReadAccessor(const tinygltf::Model& m, int index, int components, std::vector<float>& out) {
  if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) return fmt::format("accessor {} does not exist", index);
  const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
  if (a.sparse.isSparse) return fmt::format("accessor {}: sparse accessors are not supported", index);
  const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  if (have != components) return fmt::format("accessor {}: expected {} components, found {}", index, components, have);
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  if (size <= 0 || a.componentType == TINYGLTF_COMPONENT_TYPE_INT || a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT ||
      a.componentType == TINYGLTF_COMPONENT_TYPE_DOUBLE)
    return fmt::format("accessor {}: unsupported component type {}", index, a.componentType);
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
    return fmt::format("accessor {}: buffer view {} does not exist", index, a.bufferView);
  const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
  if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m.buffers.size())
    return fmt::format("accessor {}: buffer {} does not exist", index, v.buffer);
  const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
  const size_t element = static_cast<size_t>(size * components);
  const size_t stride = v.byteStride ? v.byteStride : element;
  const size_t start = v.byteOffset + a.byteOffset;
  if (a.count > 0 && (start + stride * (a.count - 1) + element > data.size() ||
                      a.byteOffset + stride * (a.count - 1) + element > v.byteLength))
    return fmt::format("accessor {}: {} elements run past the end of the buffer", index, a.count);
  out.resize(a.count * static_cast<size_t>(components));
  for (size_t i = 0; i < a.count; ++i)
    for (int c = 0; c < components; ++c)
      out[i * static_cast<size_t>(components) + static_cast<size_t>(c)] =
          ReadNormalized(&data[start + i * stride + static_cast<size_t>(c * size)], a.componentType);
  return {};
}

template <class T>
std::string ReadTrack(const tinygltf::Model& m, const tinygltf::AnimationSampler& s, const std::vector<float>& times,
                      Track<T>& track) {
  constexpr int kComponents = std::is_same_v<T, Quat> ? 4 : 3;
  std::vector<float> raw;
  if (std::string err = ReadAccessor(m, s.output, kComponents, raw); !err.empty()) return err;
  const bool cubic = s.interpolation == "CUBICSPLINE";
  const size_t perKey = cubic ? 3 : 1;  // cubic keys carry in-tangent, value, out-tangent: keep the value
  if (raw.size() != times.size() * perKey * kComponents)
    return fmt::format("output accessor {} holds {} values for {} key times", s.output, raw.size() / kComponents, times.size());
  track.interpolation = s.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear;
  track.times = times;
  track.values.resize(times.size());
  for (size_t k = 0; k < times.size(); ++k) {
    const float* v = &raw[(k * perKey + (cubic ? 1 : 0)) * kComponents];
    if constexpr (std::is_same_v<T, Quat>)
      track.values[k] = glm::normalize(MirrorX(Quat(v[3], v[0], v[1], v[2])));
    else
      track.values[k] = Vec3(v[0], v[1], v[2]);
  }
  return {};
}

std::string ReadEvents(const tinygltf::Value& extras, std::vector<AnimationEvent>& out) {
  if (!extras.IsObject() || !extras.Has("events")) return {};
  const tinygltf::Value& list = extras.Get("events");
  if (!list.IsArray()) return "extras.events: expected an array";
  for (size_t i = 0; i < list.ArrayLen(); ++i) {
    const tinygltf::Value& e = list.Get(static_cast<int>(i));
    if (!e.IsObject() || !e.Has("time") || !e.Get("time").IsNumber() || !e.Has("operation") || !e.Get("operation").IsString())
      return fmt::format("extras.events[{}]: expected {{\"time\": seconds, \"operation\": name}}", i);
    out.push_back({static_cast<float>(e.Get("time").GetNumberAsDouble()), e.Get("operation").Get<std::string>()});
  }
  std::stable_sort(out.begin(), out.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return {};
}

std::string Build(const tinygltf::Model& m, AnimatedModel& out) {
  if (m.skins.empty()) return "has no skin";
  const tinygltf::Skin& skin = m.skins[0];
  if (skin.joints.empty()) return "skin 0 has no joints";
  const int nodeCount = static_cast<int>(m.nodes.size());
  std::vector<int> parent(m.nodes.size(), -1);
  for (int i = 0; i < nodeCount; ++i)
    for (int c : m.nodes[static_cast<size_t>(i)].children) {
      if (c < 0 || c >= nodeCount) return fmt::format("node {} has child {} that does not exist", i, c);
      if (parent[static_cast<size_t>(c)] != -1) return fmt::format("node {} has two parents", c);
      parent[static_cast<size_t>(c)] = i;
    }
  std::vector<int> depth(m.nodes.size(), 0);
  for (int i = 0; i < nodeCount; ++i) {
    int d = 0;
    for (int p = parent[static_cast<size_t>(i)]; p >= 0; p = parent[static_cast<size_t>(p)])
      if (++d > nodeCount) return fmt::format("node {} is part of a cycle", i);
    depth[static_cast<size_t>(i)] = d;
  }
  // Joints ordered parents first; the skin's own order maps to the inverse bind matrices.
  std::vector<int> order(skin.joints.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const int node = skin.joints[i];
    if (node < 0 || node >= nodeCount) return fmt::format("skin 0 joint {} names node {} that does not exist", i, node);
    order[i] = static_cast<int>(i);
  }
  // Keep the file's order when every joint already follows its joint ancestors.
  bool parentsFirst = true;
  {
    std::map<int, size_t> position;
    for (size_t i = 0; i < skin.joints.size(); ++i) position[skin.joints[i]] = i;
    for (size_t i = 0; i < skin.joints.size() && parentsFirst; ++i)
      for (int p = parent[static_cast<size_t>(skin.joints[i])]; p >= 0; p = parent[static_cast<size_t>(p)])
        if (auto it = position.find(p); it != position.end()) {
          parentsFirst = it->second < i;
          break;
        }
  }
  if (!parentsFirst)
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return depth[static_cast<size_t>(skin.joints[static_cast<size_t>(a)])] <
             depth[static_cast<size_t>(skin.joints[static_cast<size_t>(b)])];
    });
  std::map<int, int> jointOfNode;
  for (size_t j = 0; j < order.size(); ++j) {
    const int node = skin.joints[static_cast<size_t>(order[j])];
    if (!jointOfNode.emplace(node, static_cast<int>(j)).second) return fmt::format("skin 0 lists node {} twice", node);
  }

  std::vector<float> ibm;
  if (skin.inverseBindMatrices >= 0) {
    if (std::string err = ReadAccessor(m, skin.inverseBindMatrices, 16, ibm); !err.empty()) return "inverse bind matrices: " + err;
    if (ibm.size() != skin.joints.size() * 16)
      return fmt::format("inverse bind matrices: {} matrices for {} joints", ibm.size() / 16, skin.joints.size());
  }
  Skeleton& sk = out.skeleton;
  sk.joints.resize(order.size());
  for (size_t j = 0; j < order.size(); ++j) {
    const size_t skinIndex = static_cast<size_t>(order[j]);
    const int node = skin.joints[skinIndex];
    Joint& joint = sk.joints[j];
    joint.name = m.nodes[static_cast<size_t>(node)].name;
    joint.skinIndex = static_cast<int>(skinIndex);
    joint.bind = DecomposeNode(m.nodes[static_cast<size_t>(node)]);
    if (!ibm.empty()) {
      Mat4 mat;
      std::memcpy(&mat[0][0], &ibm[skinIndex * 16], sizeof(float) * 16);
      joint.inverseBind = MirrorX(mat);
    }
    // Non-joint nodes between this joint and its nearest joint ancestor fold into `offset`.
    Mat4 offset(1);
    int p = parent[static_cast<size_t>(node)];
    while (p >= 0 && !jointOfNode.count(p)) {
      offset = NodeLocalMatrix(m.nodes[static_cast<size_t>(p)]) * offset;
      p = parent[static_cast<size_t>(p)];
    }
    joint.parent = p >= 0 ? jointOfNode[p] : -1;
    joint.offset = offset;
  }
  // The node that carries the skinned mesh places the mesh in model space.
  for (int i = 0; i < nodeCount; ++i) {
    const tinygltf::Node& n = m.nodes[static_cast<size_t>(i)];
    if (n.skin != 0 || n.mesh < 0) continue;
    Mat4 world(1);
    for (int p = i; p >= 0; p = parent[static_cast<size_t>(p)]) world = NodeLocalMatrix(m.nodes[static_cast<size_t>(p)]) * world;
    sk.meshMatrix = world;
    break;
  }
  if (std::string err = sk.Validate(); !err.empty()) return err;

  for (size_t ai = 0; ai < m.animations.size(); ++ai) {
    const tinygltf::Animation& anim = m.animations[ai];
    AnimationClip clip;
    clip.name = anim.name.empty() ? fmt::format("clip{}", ai) : anim.name;
    const std::string where = fmt::format("animation {} '{}'", ai, clip.name);
    std::map<int, size_t> channelOfJoint;
    for (size_t ci = 0; ci < anim.channels.size(); ++ci) {
      const tinygltf::AnimationChannel& ch = anim.channels[ci];
      auto jt = jointOfNode.find(ch.target_node);
      if (jt == jointOfNode.end()) continue;  // animates something that is not a joint of the skin
      if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= anim.samplers.size())
        return fmt::format("{} channel {}: sampler {} does not exist", where, ci, ch.sampler);
      const tinygltf::AnimationSampler& s = anim.samplers[static_cast<size_t>(ch.sampler)];
      std::vector<float> times;
      if (std::string err = ReadAccessor(m, s.input, 1, times); !err.empty())
        return fmt::format("{} channel {} key times: {}", where, ci, err);
      if (times.empty()) continue;
      if (!std::is_sorted(times.begin(), times.end())) return fmt::format("{} channel {}: key times are not ascending", where, ci);
      auto [slot, added] = channelOfJoint.emplace(jt->second, clip.channels.size());
      if (added) clip.channels.push_back(JointChannel{jt->second});
      JointChannel& target = clip.channels[slot->second];
      std::string err;
      if (ch.target_path == "translation") {
        err = ReadTrack(m, s, times, target.translation);
        for (Vec3& v : target.translation.values) v = MirrorX(v);
      } else if (ch.target_path == "rotation") {
        err = ReadTrack(m, s, times, target.rotation);
      } else if (ch.target_path == "scale") {
        err = ReadTrack(m, s, times, target.scale);
      }
      if (!err.empty()) return fmt::format("{} channel {} ({}): {}", where, ci, ch.target_path, err);
    }
    clip.duration = clip.LastKeyTime();
    if (std::string err = ReadEvents(anim.extras, clip.events); !err.empty()) return where + " " + err;
    if (anim.extras.IsObject() && anim.extras.Has("loop") && anim.extras.Get("loop").IsBool())
      clip.loop = anim.extras.Get("loop").Get<bool>();
    out.clips.push_back(std::move(clip));
  }
  return {};
}

}  // namespace

const AnimationClip* AnimatedModel::FindClip(std::string_view clipName) const {
  for (const AnimationClip& c : clips)
    if (c.name == clipName) return &c;
  return nullptr;
}

std::shared_ptr<AnimatedModel> AnimatedModel::LoadGltf(const std::string& file, std::string* error) {
  std::string err;
  const std::shared_ptr<const tinygltf::Model> model = ReadGltfFileShared(file, err);
  if (!model) {
    if (error) *error = fmt::format("model '{}': cannot read: {}", file, err);
    return nullptr;
  }
  auto out = std::make_shared<AnimatedModel>();
  out->name = file;
  if (std::string e = Build(*model, *out); !e.empty()) {
    if (error) *error = fmt::format("model '{}': {}", file, e);
    return nullptr;
  }
  return out;
}

}  // namespace dw
