/*
 * Reads vertex, index and node data out of a parsed glTF model. LocateAccessor does the range
 * checks and yields a span, which ReadFloatsOf and ReadIndices then walk without checking again.
 * For nodes, ReadParents has to succeed before WorldMatrices may use its list. Functions that can
 * fail return an error text, empty on success.
 */
#include "engine/resources/gltf_access.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

namespace dw::gltf {
namespace {

// Normalised integers become 0..1, or -1..1 when signed. The wider types go through memcpy because
// `p` need not be aligned for them.
float ReadComponent(const unsigned char* p, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const auto v = static_cast<float>(static_cast<signed char>(*p));
      // The signed range has one more value below zero than above: -128 / 127 is about -1.008 and
      // is held at -1.
      return normalized ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : static_cast<float>(*p);
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0f, -1.0f) : static_cast<float>(v);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0f : static_cast<float>(v);
    }
    default: return 0;
  }
}

// Has to list the same types as ReadComponent, which turns one it does not know into 0.
bool FloatType(int type) {
  return type == TINYGLTF_COMPONENT_TYPE_FLOAT || type == TINYGLTF_COMPONENT_TYPE_BYTE ||
         type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || type == TINYGLTF_COMPONENT_TYPE_SHORT ||
         type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
}

}  // namespace

// Follows accessor, buffer view and buffer in turn, then checks that the last element ends inside
// the view. Use `out` only when the returned text is empty, as the last check comes after most of
// it is filled.
std::string LocateAccessor(const tinygltf::Model& m, int index, AccessorSpan& out) {
  if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) return fmt::format("accessor {} does not exist", index);
  const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
  if (a.sparse.isSparse) return fmt::format("accessor {}: sparse accessors are not supported", index);
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
    return fmt::format("accessor {}: buffer view {} does not exist", index, a.bufferView);
  const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
  if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m.buffers.size())
    return fmt::format("accessor {}: buffer view {} names buffer {} that does not exist", index, a.bufferView, v.buffer);
  const size_t bufferSize = m.buffers[static_cast<size_t>(v.buffer)].data.size();
  // Written so that no sum or product can wrap around, whatever the file says.
  if (v.byteLength > bufferSize || v.byteOffset > bufferSize - v.byteLength)
    return fmt::format("accessor {}: buffer view {} ({} bytes at {}) runs past buffer {} ({} bytes)", index, a.bufferView,
                       v.byteLength, v.byteOffset, v.buffer, bufferSize);
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  // tinygltf answers an unknown type with -1, so both tests have to come before the casts to
  // size_t, which would make it a huge number.
  if (size <= 0) return fmt::format("accessor {}: unknown component type {}", index, a.componentType);
  if (components <= 0) return fmt::format("accessor {}: unknown type {}", index, a.type);
  const size_t element = static_cast<size_t>(size) * static_cast<size_t>(components);
  // A byteStride of 0 means the elements follow each other without gaps.
  const size_t stride = v.byteStride ? v.byteStride : element;
  if (stride < element)
    return fmt::format("accessor {}: buffer view {} stride {} is shorter than an element ({} bytes)", index, a.bufferView,
                       stride, element);
  out = AccessorSpan{};
  out.count = a.count;
  out.stride = stride;
  out.components = components;
  out.componentSize = size;
  out.componentType = a.componentType;
  out.normalized = a.normalized;
  // An empty accessor is valid and has no bytes to check; count - 1 below would wrap around.
  if (a.count == 0) return {};
  // The last element needs only its own bytes, not a whole stride. In a view of 100 bytes with
  // offset 4, element 12 and stride 16, room is 96 and (96 - 12) / 16 gives 5, so up to 6 elements
  // fit: the sixth ends at 5 * 16 + 12 = 92.
  const size_t room = a.byteOffset <= v.byteLength ? v.byteLength - a.byteOffset : 0;
  if (a.byteOffset > v.byteLength || element > room || (a.count - 1) > (room - element) / stride)
    return fmt::format("accessor {}: {} elements of {} bytes (stride {}) from byte {} run past buffer view {} ({} bytes)", index,
                       a.count, element, stride, a.byteOffset, a.bufferView, v.byteLength);
  out.first = m.buffers[static_cast<size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
  return {};
}

// `allowed` lists the component counts the caller can take, and `components` tells which one was
// found. The checks all come before the first write, so an error leaves `components` and `out` as
// they were.
std::string ReadFloatsOf(const tinygltf::Model& m, int index, std::initializer_list<int> allowed, int& components,
                         std::vector<float>& out) {
  AccessorSpan s;
  if (std::string err = LocateAccessor(m, index, s); !err.empty()) return err;
  if (std::find(allowed.begin(), allowed.end(), s.components) == allowed.end()) {
    std::string want;
    for (int c : allowed) want += (want.empty() ? "" : " or ") + std::to_string(c);
    return fmt::format("accessor {}: expected {} components, found {}", index, want, s.components);
  }
  if (!FloatType(s.componentType)) return fmt::format("accessor {}: unsupported component type {}", index, s.componentType);
  components = s.components;
  const auto comps = static_cast<size_t>(s.components);
  out.resize(s.count * comps);  // count was checked against the view's bytes: no wrap-around
  for (size_t i = 0; i < s.count; ++i) {
    const unsigned char* e = s.first + i * s.stride;
    for (size_t c = 0; c < comps; ++c)
      out[i * comps + c] = ReadComponent(e + c * static_cast<size_t>(s.componentSize), s.componentType, s.normalized);
  }
  return {};
}

std::string ReadFloats(const tinygltf::Model& m, int index, int components, std::vector<float>& out) {
  int found = 0;
  return ReadFloatsOf(m, index, {components}, found, out);
}

// Widens indices of 1, 2 or 4 bytes to 32 bits. The values are not compared with any vertex count.
std::string ReadIndices(const tinygltf::Model& m, int index, std::vector<std::uint32_t>& out) {
  AccessorSpan s;
  if (std::string err = LocateAccessor(m, index, s); !err.empty()) return err;
  if (s.components != 1) return fmt::format("accessor {}: indices must be scalars, found {} components", index, s.components);
  if (s.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && s.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
      s.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
    return fmt::format("accessor {}: unsupported index type {}", index, s.componentType);
  out.resize(s.count);
  for (size_t i = 0; i < s.count; ++i) {
    const unsigned char* p = s.first + i * s.stride;
    if (s.componentSize == 1) {
      out[i] = *p;
    } else if (s.componentSize == 2) {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      out[i] = v;
    } else {
      // The type test above leaves only the 4-byte unsigned type here, which already has the form
      // of the output.
      std::memcpy(&out[i], p, 4);
    }
  }
  return {};
}

// Turns the child lists into one parent per node, -1 for a root. After an error the list may be
// half filled.
std::string ReadParents(const tinygltf::Model& m, std::vector<int>& parent) {
  const size_t n = m.nodes.size();
  parent.assign(n, -1);
  for (size_t i = 0; i < n; ++i)
    for (int c : m.nodes[i].children) {
      if (c < 0 || static_cast<size_t>(c) >= n || static_cast<size_t>(c) == i)
        return fmt::format("node {} has child {} that does not exist", i, c);
      // Also catches one node listing the same child twice.
      if (parent[static_cast<size_t>(c)] != -1) return fmt::format("node {} has two parents", c);
      parent[static_cast<size_t>(c)] = static_cast<int>(i);
    }
  // A cycle shows as a chain of parents longer than the node count.
  for (size_t i = 0; i < n; ++i) {
    size_t steps = 0;
    // Without a cycle a node has at most n - 1 ancestors. In a loop the walk never meets -1 and
    // passes n, and so does the walk from a node hanging below the loop.
    for (int p = parent[i]; p >= 0; p = parent[static_cast<size_t>(p)])
      if (++steps > n) return fmt::format("node {} is part of a cycle", i);
  }
  return {};
}

// A full matrix takes precedence over the separate parts. Otherwise the result is translation *
// rotation * scale, so a point is scaled first and moved last; a part without the right number of
// values is left out.
Mat4 LocalMatrix(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    Mat4 m;
    // glTF and glm both store a matrix column by column, so the values copy straight across.
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
    return m;
  }
  Mat4 m(1);
  if (n.translation.size() == 3) m = glm::translate(m, Vec3(n.translation[0], n.translation[1], n.translation[2]));
  // glTF stores x, y, z, w while the constructor takes w first, hence index 3 in front.
  if (n.rotation.size() == 4)
    m *= glm::mat4_cast(glm::normalize(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                            static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]))));
  if (n.scale.size() == 3) m = glm::scale(m, Vec3(n.scale[0], n.scale[1], n.scale[2]));
  return m;
}

// `parent` must come from a successful ReadParents on the same model: it is indexed by node, and a
// cycle would keep the upward walk from ending.
std::vector<Mat4> WorldMatrices(const tinygltf::Model& m, const std::vector<int>& parent) {
  std::vector<Mat4> world(m.nodes.size());
  std::vector<bool> done(m.nodes.size(), false);
  // Parents before children without recursion: walk up to the first finished ancestor.
  std::vector<size_t> chain;
  for (size_t i = 0; i < m.nodes.size(); ++i) {
    chain.clear();
    for (int p = static_cast<int>(i); p >= 0 && !done[static_cast<size_t>(p)]; p = parent[static_cast<size_t>(p)])
      chain.push_back(static_cast<size_t>(p));
    // The chain was collected from the node upwards, so going through it backwards has each
    // parent's matrix ready. For a chain of 2, 1, 0 the order is 0, 1, 2. Nodes marked done are
    // not computed again.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const int p = parent[*it];
      world[*it] = (p >= 0 ? world[static_cast<size_t>(p)] : Mat4(1)) * LocalMatrix(m.nodes[*it]);
      done[*it] = true;
    }
  }
  return world;
}

// The first node in list order that has both a mesh and a skin decides; -1 means that no mesh is
// skinned.
int ChosenSkin(const tinygltf::Model& m) {
  for (const tinygltf::Node& n : m.nodes)
    if (n.mesh >= 0 && n.skin >= 0) return n.skin;
  return -1;
}

// A single skin in the model makes this false, whatever the animations target. Channels for other
// properties, such as morph weights, or with a target outside the node list do not count.
bool AnimatesPlainNodes(const tinygltf::Model& m) {
  if (!m.skins.empty()) return false;
  for (const tinygltf::Animation& a : m.animations)
    for (const tinygltf::AnimationChannel& c : a.channels)
      if (c.target_node >= 0 && static_cast<size_t>(c.target_node) < m.nodes.size() &&
          (c.target_path == "translation" || c.target_path == "rotation" || c.target_path == "scale"))
        return true;
  return false;
}

}  // namespace dw::gltf
