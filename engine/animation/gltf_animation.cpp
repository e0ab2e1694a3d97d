// Skeleton and clips from glTF 2.0 through tinygltf. Every index from the file is checked
// before use: a damaged file gives an error naming the file and the item, never a crash.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/animation/animated_model.h"
#include "engine/core/log.h"
#include "engine/resources/gltf_access.h"
#include "engine/resources/gltf_file.h"

namespace dw {
namespace {

// glTF is right-handed; the engine mirrors X.
Vec3 MirrorX(const Vec3& v) { return {-v.x, v.y, v.z}; }
// Mirroring X keeps turns about X and reverses those about Y and Z: 90 degrees about Y becomes
// -90. The Quat constructor takes w first.
Quat MirrorX(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }
// `s` is its own inverse, so MirrorX(a) * MirrorX(b) equals MirrorX(a * b). That lets local
// matrices be mirrored one by one and still chain to the mirrored world matrix.
Mat4 MirrorX(const Mat4& m) {
  const Mat4 s = glm::scale(Mat4(1), Vec3(-1, 1, 1));
  return s * m * s;
}

Mat4 NodeLocalMatrix(const tinygltf::Node& n) { return MirrorX(gltf::LocalMatrix(n)); }

// Splits the mirrored local matrix: the last column is the translation, the lengths of the first
// three are the scale, and those columns brought to unit length give the rotation.
JointPose DecomposeNode(const tinygltf::Node& n) {
  const Mat4 m = NodeLocalMatrix(n);
  JointPose p;
  p.translation = Vec3(m[3]);
  p.scale = Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
  Mat4 r(1);
  // A column of zero length is divided by 1, which keeps NaN out of the matrix.
  for (int c = 0; c < 3; ++c) r[c] = Vec4(Vec3(m[c]) / (p.scale[c] > 0 ? p.scale[c] : 1.0f), 0);
  p.rotation = glm::normalize(glm::quat_cast(r));
  return p;
}

// Reads one sampler's output into `track`, with one value per key time. Rotations are mirrored and
// normalized here, while Vec3 tracks come back as stored, because translation and scale share the
// type but only translation changes under the mirror; the caller deals with that.
template <class T>
std::string ReadTrack(const tinygltf::Model& m, const tinygltf::AnimationSampler& s, const std::vector<float>& times,
                      Track<T>& track) {
  constexpr int kComponents = std::is_same_v<T, Quat> ? 4 : 3;
  std::vector<float> raw;
  if (std::string err = gltf::ReadFloats(m, s.output, kComponents, raw); !err.empty()) return err;
  const bool cubic = s.interpolation == "CUBICSPLINE";
  const size_t perKey = cubic ? 3 : 1;  // cubic keys carry in-tangent, value, out-tangent
  // The indexing in `element` relies on this exact size. A cubic rotation track with 5 keys needs
  // 5 * 3 * 4 = 60 floats.
  if (raw.size() != times.size() * perKey * kComponents)
    return fmt::format("output accessor {} holds {} values for {} key times", s.output, raw.size() / kComponents, times.size());
  track.interpolation = s.interpolation == "STEP" ? Interpolation::Step : cubic ? Interpolation::CubicSpline : Interpolation::Linear;
  track.times = times;
  // `part` picks the tangent or value within a key. For key 2 of a cubic Vec3 track, part 1 starts
  // at float (2 * 3 + 1) * 3 = 21.
  const auto element = [&](size_t k, size_t part) {
    const float* v = &raw[(k * perKey + part) * kComponents];
    // glTF stores quaternions as x, y, z, w, hence the shuffle.
    if constexpr (std::is_same_v<T, Quat>)
      return MirrorX(Quat(v[3], v[0], v[1], v[2]));
    else
      return Vec3(v[0], v[1], v[2]);
  };
  track.values.resize(times.size());
  for (size_t k = 0; k < times.size(); ++k) {
    track.values[k] = element(k, cubic ? 1 : 0);
    // Tangents below are left unnormalized: they are rates of change, and their length matters.
    if constexpr (std::is_same_v<T, Quat>) track.values[k] = glm::normalize(track.values[k]);
  }
  if (cubic) {
    track.inTangents.resize(times.size());
    track.outTangents.resize(times.size());
    for (size_t k = 0; k < times.size(); ++k) {
      track.inTangents[k] = element(k, 0);
      track.outTangents[k] = element(k, 2);
    }
  }
  return {};
}

// Missing extras or a missing "events" key is no error and leaves `out` as it is. Times are in
// seconds, and events with equal times keep their file order.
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

// Joints come from the chosen skin, or, in a file whose plain nodes are animated (a door, a fan),
// from every node, each a rigid joint whose palette slot is its node index.
std::string Build(const tinygltf::Model& m, AnimatedModel& out, std::vector<std::string>& ignored) {
  // A file of clips alone (no skinned mesh) animates its first skin.
  const int skinIndex = gltf::ChosenSkin(m) >= 0 ? gltf::ChosenSkin(m) : m.skins.empty() ? -1 : 0;
  // Can be true only when the model has no skins at all, since the line above falls back to skin
  // 0.
  const bool rigid = skinIndex < 0 && gltf::AnimatesPlainNodes(m);
  if (skinIndex < 0 && !rigid) return "has no skin and no animated nodes";
  if (skinIndex >= static_cast<int>(m.skins.size())) return fmt::format("skin {} does not exist", skinIndex);
  if (rigid && m.nodes.size() > gltf::kMaxAnimatedNodes)
    return fmt::format("{} nodes to animate (at most {})", m.nodes.size(), gltf::kMaxAnimatedNodes);
  const std::string skinName = rigid ? "nodes" : fmt::format("skin {}", skinIndex);
  std::vector<int> jointNodes;
  if (rigid) {
    for (size_t i = 0; i < m.nodes.size(); ++i) jointNodes.push_back(static_cast<int>(i));
  } else {
    jointNodes = m.skins[static_cast<size_t>(skinIndex)].joints;
  }
  if (jointNodes.empty()) return skinName + " has no joints";
  const int nodeCount = static_cast<int>(m.nodes.size());
  std::vector<int> parent;
  // The climbs below stop at a negative parent, so each chain in `parent` must end in one; a loop
  // would make them run forever.
  if (std::string err = gltf::ReadParents(m, parent); !err.empty()) return err;
  std::vector<int> depth(m.nodes.size(), 0);
  for (int i = 0; i < nodeCount; ++i)
    for (int p = parent[static_cast<size_t>(i)]; p >= 0; p = parent[static_cast<size_t>(p)]) ++depth[static_cast<size_t>(i)];
  // Joints ordered parents first; the skin's own order maps to the inverse bind matrices.
  std::vector<int> order(jointNodes.size());
  // Three numberings meet from here on: the node index in the file, the slot in jointNodes (the
  // skin's own order), and the joint index in the finished skeleton. `order[joint]` gives a slot
  // and `jointNodes[slot]` a node. The range check must finish before the code below uses these
  // nodes to index `parent` and `depth`.
  for (size_t i = 0; i < order.size(); ++i) {
    const int node = jointNodes[i];
    if (node < 0 || node >= nodeCount) return fmt::format("{} joint {} names node {} that does not exist", skinName, i, node);
    order[i] = static_cast<int>(i);
  }
  // Keep the file's order when every joint already follows its joint ancestors.
  bool parentsFirst = true;
  {
    std::map<int, size_t> position;
    for (size_t i = 0; i < jointNodes.size(); ++i) position[jointNodes[i]] = i;
    for (size_t i = 0; i < jointNodes.size() && parentsFirst; ++i)
      for (int p = parent[static_cast<size_t>(jointNodes[i])]; p >= 0; p = parent[static_cast<size_t>(p)])
        if (auto it = position.find(p); it != position.end()) {
          // Testing the nearest joint ancestor is enough, since that one is tested against its own
          // in turn. With jointNodes {5, 2} and node 2 the parent of 5, slot 0 finds its parent at
          // slot 1, so the order must change.
          parentsFirst = it->second < i;
          break;
        }
  }
  if (!parentsFirst)
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      // An ancestor is always less deep than its descendants, so sorting by depth puts parents
      // first. Ties keep the skin's order.
      return depth[static_cast<size_t>(jointNodes[static_cast<size_t>(a)])] <
             depth[static_cast<size_t>(jointNodes[static_cast<size_t>(b)])];
    });
  std::map<int, int> jointOfNode;
  for (size_t j = 0; j < order.size(); ++j) {
    const int node = jointNodes[static_cast<size_t>(order[j])];
    // A node listed twice would leave two joints for one node, and parents and channels could then
    // reach just one of them.
    if (!jointOfNode.emplace(node, static_cast<int>(j)).second) return fmt::format("{} lists node {} twice", skinName, node);
  }

  std::vector<float> ibm;
  if (!rigid && m.skins[static_cast<size_t>(skinIndex)].inverseBindMatrices >= 0) {
    const int accessor = m.skins[static_cast<size_t>(skinIndex)].inverseBindMatrices;
    if (std::string err = gltf::ReadFloats(m, accessor, 16, ibm); !err.empty()) return "inverse bind matrices: " + err;
    // Makes `ibm[slot * 16]` below stay in range for every slot.
    if (ibm.size() != jointNodes.size() * 16)
      return fmt::format("inverse bind matrices: {} matrices for {} joints", ibm.size() / 16, jointNodes.size());
  }
  const std::vector<Mat4> world = rigid ? gltf::WorldMatrices(m, parent) : std::vector<Mat4>{};
  Skeleton& sk = out.skeleton;
  sk.joints.resize(order.size());
  for (size_t j = 0; j < order.size(); ++j) {
    const size_t slot = static_cast<size_t>(order[j]);
    const int node = jointNodes[slot];
    Joint& joint = sk.joints[j];
    joint.name = m.nodes[static_cast<size_t>(node)].name;
    // Plain nodes often repeat a name (two "Blade"s); joints need theirs unique.
    if (rigid && !joint.name.empty() && sk.Find(joint.name) >= 0) joint.name += fmt::format(".{}", node);
    // Keeps the slot from the file, because the bone palette follows the file's joint order even
    // when the joints here were reordered.
    joint.skinIndex = static_cast<int>(slot);
    joint.bind = DecomposeNode(m.nodes[static_cast<size_t>(node)]);
    if (rigid) {
      // The rest pose serves as the bind pose: the inverse of the node's world matrix cancels it,
      // so an unanimated node does not move.
      joint.inverseBind = glm::inverse(MirrorX(world[static_cast<size_t>(node)]));
    } else if (!ibm.empty()) {
      Mat4 mat;
      // glTF and glm both store matrices column by column, so the floats copy straight over. They
      // are indexed by slot, not by `j`, as the file lists them in skin order.
      std::memcpy(&mat[0][0], &ibm[slot * 16], sizeof(float) * 16);
      joint.inverseBind = MirrorX(mat);
    }
    // Non-joint nodes between this joint and its nearest joint ancestor fold into `offset`.
    Mat4 offset(1);
    // Climbs until it meets a joint or runs out of parents, putting each higher node on the left.
    // For a joint under B under A, `offset` becomes B, then A * B. With no joint above, the whole
    // chain up to the scene root is folded in and the parent is -1.
    int p = parent[static_cast<size_t>(node)];
    while (p >= 0 && !jointOfNode.count(p)) {
      offset = NodeLocalMatrix(m.nodes[static_cast<size_t>(p)]) * offset;
      p = parent[static_cast<size_t>(p)];
    }
    joint.parent = p >= 0 ? jointOfNode[p] : -1;
    joint.offset = offset;
  }
  // glTF places skinned vertices by joint world x inverse bind alone: the mesh node's own
  // transform is ignored, so meshMatrix stays identity.
  if (std::string err = sk.Validate(); !err.empty()) return err;

  // Channels that cannot be used are counted rather than refused; the totals become a warning and
  // the model still loads.
  size_t outsideJoints = 0, morphChannels = 0;
  for (size_t ai = 0; ai < m.animations.size(); ++ai) {
    const tinygltf::Animation& anim = m.animations[ai];
    AnimationClip clip;
    // An unnamed animation takes its index, so the third one becomes "clip2".
    clip.name = anim.name.empty() ? fmt::format("clip{}", ai) : anim.name;
    const std::string where = fmt::format("animation {} '{}'", ai, clip.name);
    // glTF has a separate channel for translation, rotation and scale; this map gathers those of
    // one joint into one JointChannel. It stores positions, not pointers, because push_back may
    // move the vector's elements.
    std::map<int, size_t> channelOfJoint;
    for (size_t ci = 0; ci < anim.channels.size(); ++ci) {
      const tinygltf::AnimationChannel& ch = anim.channels[ci];
      // Tested before the joint lookup, so a weight channel on a node outside the skeleton counts
      // as a morph channel.
      if (ch.target_path == "weights") {
        ++morphChannels;
        continue;
      }
      auto jt = jointOfNode.find(ch.target_node);
      if (jt == jointOfNode.end()) {
        ++outsideJoints;
        continue;
      }
      if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= anim.samplers.size())
        return fmt::format("{} channel {}: sampler {} does not exist", where, ci, ch.sampler);
      const tinygltf::AnimationSampler& s = anim.samplers[static_cast<size_t>(ch.sampler)];
      std::vector<float> times;
      if (std::string err = gltf::ReadFloats(m, s.input, 1, times); !err.empty())
        return fmt::format("{} channel {} key times: {}", where, ci, err);
      // Skipped before the JointChannel is added, so a sampler without keys leaves no empty
      // channel behind.
      if (times.empty()) continue;
      // Equal neighbouring times pass; only a step backwards is an error.
      if (!std::is_sorted(times.begin(), times.end())) return fmt::format("{} channel {}: key times are not ascending", where, ci);
      auto [slot, added] = channelOfJoint.emplace(jt->second, clip.channels.size());
      if (added) clip.channels.push_back(JointChannel{jt->second});
      JointChannel& target = clip.channels[slot->second];
      std::string err;
      if (ch.target_path == "translation") {
        err = ReadTrack(m, s, times, target.translation);
        // ReadTrack leaves vectors unmirrored. The tangents need the flip as much as the values,
        // or a cubic curve would bend the wrong way along X.
        for (auto* list : {&target.translation.values, &target.translation.inTangents, &target.translation.outTangents})
          for (Vec3& v : *list) v = MirrorX(v);
      } else if (ch.target_path == "rotation") {
        err = ReadTrack(m, s, times, target.rotation);
      } else if (ch.target_path == "scale") {
        // Scale along the axes is the same after mirroring X, so nothing follows here.
        err = ReadTrack(m, s, times, target.scale);
      }
      if (!err.empty()) return fmt::format("{} channel {} ({}): {}", where, ci, ch.target_path, err);
    }
    // Must come after the channel loop, as the length is derived from the keys read there.
    clip.duration = clip.LastKeyTime();
    if (std::string err = ReadEvents(anim.extras, clip.events); !err.empty()) return where + " " + err;
    // Without a boolean "loop" the clip keeps its default flag.
    if (anim.extras.IsObject() && anim.extras.Has("loop") && anim.extras.Get("loop").IsBool())
      clip.loop = anim.extras.Get("loop").Get<bool>();
    out.clips.push_back(std::move(clip));
  }
  if (outsideJoints) ignored.push_back(fmt::format("{} animation channels on nodes that are not joints of {}", outsideJoints, skinName));
  if (morphChannels) ignored.push_back(fmt::format("{} morph target weight channels", morphChannels));
  return {};
}

}  // namespace

// Returns the first match, as clip names are not checked for repeats. The pointer goes stale when
// `clips` is changed or the model is destroyed.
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
  std::vector<std::string> ignored;
  // On failure the partly built model is dropped with `out`. `error` may be null, in which case
  // the caller learns of the failure from the null result alone.
  if (std::string e = Build(*model, *out, ignored); !e.empty()) {
    if (error) *error = fmt::format("model '{}': {}", file, e);
    return nullptr;
  }
  if (!ignored.empty()) LogWarning("model '{}': ignored: {}", file, fmt::join(ignored, "; "));
  return out;
}

}  // namespace dw
