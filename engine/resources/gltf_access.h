#pragma once
// Engine-internal, for the glTF readers (.cpp files that already use tinygltf): checked reads of
// accessors and of the node tree, and the choices both the mesh and the animation reader must
// make alike (which skin, whether plain nodes are animated). Every index and byte range from the
// file is checked here before anything is read, so a hostile file gives an error, never a fault.
#include <tiny_gltf.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace dw::gltf {

// An accessor found whole inside its buffer view, and the view inside its buffer.
struct AccessorSpan {
  const unsigned char* first = nullptr;  // first element
  size_t count = 0;
  size_t stride = 0;  // bytes from one element to the next
  int components = 0;
  int componentSize = 0;
  int componentType = 0;
  bool normalized = false;
};

// "" with `out` filled, or what is wrong, naming the accessor ("accessor 3: ...").
std::string LocateAccessor(const tinygltf::Model& m, int index, AccessorSpan& out);

// Reads an accessor of `components` numbers per element as floats (float, or integer types:
// normalised ones scaled to 0..1 / -1..1, others as they stand). "" or what is wrong.
std::string ReadFloats(const tinygltf::Model& m, int index, int components, std::vector<float>& out);
// Same, for an accessor of any one of the component counts in `allowed`; `components` gets it.
std::string ReadFloatsOf(const tinygltf::Model& m, int index, std::initializer_list<int> allowed, int& components,
                         std::vector<float>& out);
// Reads an index accessor (unsigned byte, short or int scalars).
std::string ReadIndices(const tinygltf::Model& m, int index, std::vector<std::uint32_t>& out);

// Each node's parent (-1 for roots), refusing bad child indices, a node with two parents and
// cycles. "" or what is wrong.
std::string ReadParents(const tinygltf::Model& m, std::vector<int>& parent);
// A node's local matrix in the file's own (right-handed) space.
Mat4 LocalMatrix(const tinygltf::Node& n);
// World matrices (right-handed) from checked parents.
std::vector<Mat4> WorldMatrices(const tinygltf::Model& m, const std::vector<int>& parent);

// The skin of the first node that carries a mesh and a skin: the one both readers use. -1 when
// no mesh node is skinned; an index past the file's skins is returned as it stands (callers
// report it).
int ChosenSkin(const tinygltf::Model& m);

// The most nodes a file may have for its plain nodes to animate (one bone slot per node).
constexpr size_t kMaxAnimatedNodes = 128;
// True when the file has no skin but its animations move nodes: then every node becomes
// a rigid joint (palette slot = node index) and the mesh is bound to its node with weight 1.
bool AnimatesPlainNodes(const tinygltf::Model& m);

}  // namespace dw::gltf
