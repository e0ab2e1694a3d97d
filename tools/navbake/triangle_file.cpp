/*
 * Loads a JSON triangle file and checks its shape before a bake uses it. Vertices are read first
 * because each triangle index is checked against their count. Everything gathers in a local object
 * that replaces the caller's only at the end, so a reported error leaves `out` untouched.
 */
#include "tools/navbake/triangle_file.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace dw::navbake {

bool ReadTriangleFile(const std::string& path, TriangleFile& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    error = path + ": not valid JSON (" + e.what() + ")";
    return false;
  }
  if (!j.is_object()) {
    error = path + ": the top level must be an object";
    return false;
  }
  // Returns false so that a check can set the error and leave in one statement.
  auto fail = [&](const std::string& field, const std::string& why) {
    error = path + ": " + field + ": " + why;
    return false;
  };
  if (!j.contains("vertices") || !j["vertices"].is_array()) return fail("vertices", "missing or not a list");
  if (!j.contains("triangles") || !j["triangles"].is_array()) return fail("triangles", "missing or not a list");
  TriangleFile file;
  const auto& verts = j["vertices"];
  for (size_t k = 0; k < verts.size(); ++k) {
    const auto& v = verts[k];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      return fail("vertices[" + std::to_string(k) + "]", "expected [x, y, z] numbers");
    file.vertices.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  }
  const auto& tris = j["triangles"];
  for (size_t k = 0; k < tris.size(); ++k) {
    const auto& t = tris[k];
    if (!t.is_array() || t.size() != 3) return fail("triangles[" + std::to_string(k) + "]", "expected [a, b, c]");
    for (const auto& index : t) {
      // Rejects 1.0 as well as 1.5, since both parse as floating point. With 4 vertices, only 0 to
      // 3 pass.
      if (!index.is_number_integer() || index.get<long long>() < 0 ||
          index.get<long long>() >= static_cast<long long>(file.vertices.size()))
        return fail("triangles[" + std::to_string(k) + "]", "index " + index.dump() + " is not a vertex");
      file.indices.push_back(index.get<int>());
    }
  }
  if (file.indices.empty()) return fail("triangles", "empty");
  // Without a "navmesh" entry, the settings reader gets a null JSON value.
  file.settings = ReadNavMeshSettings(j.contains("navmesh") ? j["navmesh"] : nlohmann::json(), path);
  out = std::move(file);
  return true;
}

}  // namespace dw::navbake
