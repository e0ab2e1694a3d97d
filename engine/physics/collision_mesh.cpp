/*
 * Loads collision triangles from JSON and rejects data that cannot form them. The registered
 * loader opens and parses the file, then ParseCollisionMesh reads positions before indices, since
 * each index is checked against the position count. The first problem ends the parse with a
 * message, which the loader logs before returning null, so a half-filled mesh never gets out.
 */
#include "engine/physics/collision_mesh.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace dw {
namespace {

// Callers put this before a comma, so the message lands in error while the expression yields their
// own false or nullptr.
std::string Fail(std::string& error, const std::string& file, const std::string& field, const std::string& what) {
  error = file + ": " + field + ": " + what;
  return error;
}

bool ReadPositions(const nlohmann::json& j, std::vector<Vec3>& out, const std::string& file, std::string& error) {
  if (!j.is_array()) return Fail(error, file, "positions", "expected an array"), false;
  // The first element picks the form for the whole array, so mixing triples and plain numbers is
  // an error. An empty array falls through to the flat form and passes with no positions.
  if (!j.empty() && j.front().is_array()) {
    for (size_t i = 0; i < j.size(); ++i) {
      const auto& p = j[i];
      if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
        return Fail(error, file, "positions[" + std::to_string(i) + "]", "expected [x, y, z]"), false;
      out.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    return true;
  }
  if (j.size() % 3 != 0)
    return Fail(error, file, "positions", std::to_string(j.size()) + " numbers is not a multiple of 3"), false;
  for (size_t i = 0; i < j.size(); ++i)
    if (!j[i].is_number()) return Fail(error, file, "positions[" + std::to_string(i) + "]", "expected a number"), false;
  // Size and types were checked above, so i + 2 stays in range: 6 numbers give 2 positions,
  // starting at 0 and 3.
  for (size_t i = 0; i < j.size(); i += 3) out.emplace_back(j[i].get<float>(), j[i + 1].get<float>(), j[i + 2].get<float>());
  return true;
}

}  // namespace

std::shared_ptr<const CollisionMesh> ParseCollisionMesh(const nlohmann::json& json, const std::string& file,
                                                        std::string& error) {
  if (!json.is_object()) return Fail(error, file, "(root)", "expected an object"), nullptr;
  auto mesh = std::make_shared<CollisionMesh>();
  if (!json.contains("positions")) return Fail(error, file, "positions", "missing"), nullptr;
  if (!ReadPositions(json["positions"], mesh->data.positions, file, error)) return nullptr;
  if (!json.contains("indices")) return Fail(error, file, "indices", "missing"), nullptr;
  const auto& idx = json["indices"];
  if (!idx.is_array()) return Fail(error, file, "indices", "expected an array"), nullptr;
  // An empty array passes too, giving a mesh without triangles rather than null.
  if (idx.size() % 3 != 0)
    return Fail(error, file, "indices", std::to_string(idx.size()) + " entries is not a multiple of 3"), nullptr;
  const size_t count = mesh->data.positions.size();
  for (size_t i = 0; i < idx.size(); ++i) {
    const std::string field = "indices[" + std::to_string(i) + "]";
    if (!idx[i].is_number_integer()) return Fail(error, file, field, "expected an integer"), nullptr;
    const long long v = idx[i].get<long long>();
    // The range is checked on the wide signed value, before narrowing to 32 bits could hide a bad
    // index. With 4 positions, 3 is accepted while 4 and -1 are refused.
    if (v < 0 || static_cast<size_t>(v) >= count)
      return Fail(error, file, field, std::to_string(v) + " is outside 0.." + std::to_string(count) + " positions"), nullptr;
    mesh->data.indices.push_back(static_cast<std::uint32_t>(v));
  }
  return mesh;
}

void RegisterCollisionMeshLoader() {
  Resources::RegisterLoader<CollisionMesh>(
      {".json"}, [](const std::string& file, const std::string&) -> std::shared_ptr<const CollisionMesh> {
        std::ifstream in(file);
        if (!in) {
          LogError("{}: cannot be read", file);
          return nullptr;
        }
        // The false argument turns off parse exceptions; bad syntax comes back as a discarded
        // value, tested next.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) {
          LogError("{}: not valid JSON", file);
          return nullptr;
        }
        std::string error;
        auto mesh = ParseCollisionMesh(j, file, error);
        if (!mesh) LogError("{}", error);
        return mesh;
      });
}

}  // namespace dw
