/*
 * Generates boxes, cylinders, spheres and quads as vertex and index lists, packs them into binary
 * glTF and writes them to disk. MeshLibrary works in two steps: while a level is built it only
 * hands out paths and remembers what each stands for, and WriteAll later makes the meshes. Equal
 * requests give equal paths and so share one file. WriteAll therefore has to run after the last
 * request, or a level would refer to a mesh that was not written.
 */
#include "tools/genhotel/meshes.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/mesh_build.h"
#include "tools/genhotel/json_out.h"

namespace genhotel {
namespace {

using dw::Vec2;
using dw::Vec3;

using dw::AddQuad;
using dw::AddVertex;
using dw::OrientTriangles;

// Copies the raw bytes of v in the machine's own byte order; glTF is little-endian, so this relies
// on a little-endian host. T must be trivially copyable.
template <class T>
void Append(std::vector<unsigned char>& bytes, const T& v) {
  const size_t at = bytes.size();
  bytes.resize(at + sizeof(T));
  std::memcpy(bytes.data() + at, &v, sizeof(T));
}

// Rounds to the nearest centimetre, so 1.234 gives 123. File names and Quantize both use it, which
// keeps them in step.
int Cm(float metres) { return static_cast<int>(std::lround(metres * 100.0f)); }

}  // namespace

// Each face has four vertices of its own, 24 in all, because corners shared between faces would
// need several normals and texture coordinates.
MeshBuf MakeBox(const Vec3& size, float tile) {
  MeshBuf m;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Face axes with uv (0,0) at the face's top-left seen from outside, as the built-in cube.
    const Vec3 up = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y > 0 ? 1 : -1) : Vec3(0, 1, 0);
    // For the -Z face, up is +Y and this gives +X, which is to the right when looking along +Z.
    const Vec3 right = glm::cross(up, -n);
    // The dot product picks the size component along each face axis; abs drops the axis sign.
    const float w = std::abs(glm::dot(right, size)), h = std::abs(glm::dot(up, size));
    // A face 3.5 m wide with a 0.7 m tile gets u up to 5, so the texture repeats five times.
    const Vec2 uvMax = tile > 0 ? Vec2(w / tile, h / tile) : Vec2(1, 1);
    const Vec3 c = n * 0.5f * size, r = right * 0.5f * size, u = up * 0.5f * size;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    AddVertex(m, c - r + u, n, {0, 0});
    AddVertex(m, c + r + u, n, {uvMax.x, 0});
    AddVertex(m, c + r - u, n, {uvMax.x, uvMax.y});
    AddVertex(m, c - r - u, n, {0, uvMax.y});
    AddQuad(m, base, base + 1, base + 2, base + 3);
  }
  OrientTriangles(m);
  return m;
}

// Segments must be at least 3 to enclose a volume. The side has segments + 1 columns: the last
// lies on the first but carries u = 3 instead of 0, so the texture does not run backwards across
// the seam.
MeshBuf MakeCylinder(int segments) {
  MeshBuf m;
  constexpr float kPi = std::numbers::pi_v<float>;
  for (int s = 0; s <= segments; ++s) {
    const float u = static_cast<float>(s) / static_cast<float>(segments), a = u * 2 * kPi;
    const Vec3 d{std::sin(a), 0, std::cos(a)};
    AddVertex(m, d * 0.5f + Vec3(0, 0.5f, 0), d, {u * 3, 0});
    AddVertex(m, d * 0.5f - Vec3(0, 0.5f, 0), d, {u * 3, 1});
  }
  // Even indices are the top rim and odd ones the bottom, so column s uses 2s and 2s + 1.
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) AddQuad(m, 2 * s, 2 * s + 2, 2 * s + 3, 2 * s + 1);
  // The caps repeat the rim vertices because their normals point along Y, not outwards.
  for (float y : {0.5f, -0.5f}) {
    const auto centre = static_cast<std::uint32_t>(m.positions.size());
    const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      const float a = static_cast<float>(s) / static_cast<float>(segments) * 2 * kPi;
      AddVertex(m, {std::sin(a) * 0.5f, y, std::cos(a) * 0.5f}, n, {0.5f + std::sin(a) * 0.5f, 0.5f - std::cos(a) * 0.5f});
    }
    // A fan from the centre; the rim starts at centre + 1, and its repeated last vertex closes the
    // circle without a modulo.
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
      m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
  OrientTriangles(m);
  return m;
}

// A grid of rings + 1 rows with segments + 1 vertices each; 16 by 10 gives 17 * 11 = 187 vertices.
// The last column repeats the first for the texture seam.
MeshBuf MakeSphere(int segments, int rings) {
  MeshBuf m;
  constexpr float kPi = std::numbers::pi_v<float>;
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings), polar = v * kPi;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments), a = u * 2 * kPi;
      const Vec3 n{std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a)};
      AddVertex(m, n * 0.5f, n, {u, v});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t i = r * row + s;
      // At a pole a whole row falls on one point, so one triangle of each cell would have no area.
      // The first ring leaves out the upper triangle and the last ring the lower.
      if (r > 0) m.indices.insert(m.indices.end(), {i, i + 1, i + row + 1});
      if (r + 1 < static_cast<std::uint32_t>(rings)) m.indices.insert(m.indices.end(), {i, i + row + 1, i + row});
    }
  OrientTriangles(m);
  return m;
}

MeshBuf MakeQuad() {
  MeshBuf m;
  const Vec3 n{0, 0, -1};
  AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 0});
  AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 0});
  AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 1});
  AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 1});
  AddQuad(m, 0, 1, 2, 3);
  OrientTriangles(m);
  return m;
}

// Packs positions, normals, texture coordinates and indices one after another into a single
// buffer, then describes each range in the JSON.
std::string GlbBytes(const MeshBuf& m, const std::string& name) {
  std::vector<unsigned char> bytes;
  Vec3 lo(1e9f), hi(-1e9f);
  for (const Vec3& p : m.positions) {
    // Normals get the same mirroring below. The index order stays as it is, although mirroring
    // reverses the way each triangle winds.
    const Vec3 f{-p.x, p.y, p.z};
    lo = glm::min(lo, f);
    hi = glm::max(hi, f);
    Append(bytes, f.x), Append(bytes, f.y), Append(bytes, f.z);
  }
  const size_t normalsAt = bytes.size();
  for (const Vec3& n : m.normals) Append(bytes, -n.x), Append(bytes, n.y), Append(bytes, n.z);
  const size_t uvsAt = bytes.size();
  for (const Vec2& uv : m.uvs) Append(bytes, uv.x), Append(bytes, uv.y);
  const size_t indicesAt = bytes.size();
  // Indices are stored in 16 bits, so a mesh may have no more than 65535 vertices; the largest
  // made here has 187.
  for (std::uint32_t i : m.indices) Append(bytes, static_cast<std::uint16_t>(i));
  while (bytes.size() % 4) bytes.push_back(0);

  const size_t n = m.positions.size();
  using nlohmann::json;
  json g;
  g["asset"] = {{"version", "2.0"}, {"generator", "genhotel"}};
  g["scene"] = 0;
  g["scenes"] = json::array({{{"nodes", {0}}}});
  g["nodes"] = json::array({{{"name", name}, {"mesh", 0}}});
  g["meshes"] = json::array({{{"name", name},
                              {"primitives", json::array({{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}},
                                                           {"indices", 3}}})}}});
  g["buffers"] = json::array({{{"byteLength", bytes.size()}}});
  // The views follow the order of writing. With 24 vertices, normals start at 24 * 12 = 288,
  // texture coordinates at 576 and indices at 768. The index length leaves out the padding, which
  // only the buffer length counts.
  g["bufferViews"] = json::array({{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", normalsAt}},
                                  {{"buffer", 0}, {"byteOffset", normalsAt}, {"byteLength", uvsAt - normalsAt}},
                                  {{"buffer", 0}, {"byteOffset", uvsAt}, {"byteLength", indicesAt - uvsAt}},
                                  {{"buffer", 0}, {"byteOffset", indicesAt}, {"byteLength", m.indices.size() * 2}}});
  // Accessor order must match the attribute numbers above, and component types must match what was
  // appended. glTF requires min and max for positions, taken after mirroring.
  g["accessors"] = json::array({{{"bufferView", 0}, {"componentType", 5126}, {"count", n}, {"type", "VEC3"},
                                 {"min", J(lo)}, {"max", J(hi)}},
                                {{"bufferView", 1}, {"componentType", 5126}, {"count", n}, {"type", "VEC3"}},
                                {{"bufferView", 2}, {"componentType", 5126}, {"count", n}, {"type", "VEC2"}},
                                {{"bufferView", 3}, {"componentType", 5123}, {"count", m.indices.size()}, {"type", "SCALAR"}}});
  // Binary container: header, then the JSON chunk (space padded) and the BIN chunk (zero padded).
  std::string text = g.dump();
  while (text.size() % 4) text.push_back(' ');
  std::string out;
  auto u32 = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  u32(0x46546C67);  // "glTF"
  u32(2);
  // The total covers the 12-byte header and an 8-byte header per chunk: 800 bytes of JSON and 840
  // of data give 1668.
  u32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bytes.size()));
  u32(static_cast<std::uint32_t>(text.size()));
  u32(0x4E4F534A);  // "JSON"
  out += text;
  u32(static_cast<std::uint32_t>(bytes.size()));
  u32(0x004E4942);  // "BIN\0"
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return out;
}

Vec3 MeshLibrary::Quantize(const Vec3& size) {
  return {static_cast<float>(Cm(size.x)) / 100.0f, static_cast<float>(Cm(size.y)) / 100.0f,
          static_cast<float>(Cm(size.z)) / 100.0f};
}

// A 3.5 x 0.95 x 0.03 box with a 1 m tile is named Box_350x95x3_t100. The rounded values are
// stored, so requests that share a path describe the same mesh.
std::string MeshLibrary::TiledBox(const Vec3& size, float tile) {
  const std::string path = folder_ + "/Tiled/Box_" + std::to_string(Cm(size.x)) + "x" + std::to_string(Cm(size.y)) + "x" +
                           std::to_string(Cm(size.z)) + "_t" + std::to_string(Cm(tile));
  tiled_.emplace(path, std::make_pair(Quantize(size), static_cast<float>(Cm(tile)) / 100.0f));
  return path;
}

std::string MeshLibrary::Named(const std::string& name) {
  const std::string path = folder_ + "/" + name;
  named_.emplace(path, name);
  return path;
}

bool MeshLibrary::WriteAll(const std::string& contentDir) const {
  bool ok = true;
  // The write stands before && ok, so one failure does not keep the remaining files from being
  // tried.
  for (const auto& [path, st] : tiled_) ok = WriteText(contentDir + "/" + path + ".glb", GlbBytes(MakeBox(st.first, st.second), path)) && ok;
  for (const auto& [path, kind] : named_) {
    // Whatever is not one of the three named kinds becomes a quad, so a new kind needs its own
    // branch here.
    MeshBuf m = kind == "Box" ? MakeBox({1, 1, 1}, 0) : kind == "Cylinder" ? MakeCylinder(20) : kind == "Sphere" ? MakeSphere(16, 10) : MakeQuad();
    ok = WriteText(contentDir + "/" + path + ".glb", GlbBytes(m, kind)) && ok;
  }
  return ok;
}

}  // namespace genhotel
