/*
 * Turns a scene's navmesh JSON into build settings and a layer mask, and hashes the settings so a
 * bake can be matched to them. ReadNavMeshSettings starts from the defaults and overwrites field
 * by field, then validates the whole. A wrong type costs only that field, while a value out of
 * range resets everything but the bake path.
 */
#include "engine/navigation/navmesh_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/object/layers.h"

namespace dw {
namespace {

// Bump when the build pipeline changes in a way that makes old bakes wrong.
constexpr std::uint64_t kPipelineVersion = 1;

}  // namespace

// Returns the first broken rule, or an empty string when all hold. The float tests are negated so
// that NaN fails them too.
std::string NavMeshBuildSettings::Validate() const {
  if (!(agentRadius >= 0)) return "agentRadius must be >= 0";
  if (!(agentHeight > 0)) return "agentHeight must be > 0";
  if (!(agentMaxClimb >= 0)) return "agentMaxClimb must be >= 0";
  if (!(agentMaxSlope >= 0 && agentMaxSlope < 90)) return "agentMaxSlope must be in [0, 90)";
  if (!(cellSize > 0.001f)) return "cellSize must be > 0.001";
  if (!(cellHeight > 0.001f)) return "cellHeight must be > 0.001";
  if (tileSize < 16 || tileSize > 255) return "tileSize must be in 16..255";
  if (maxAgents < 1) return "maxAgents must be >= 1";
  if (maxObstacles < 1 || maxObstacles > 4096) return "maxObstacles must be in 1..4096";
  return {};
}

// Takes in only what shapes the mesh: raising maxAgents or maxObstacles keeps a bake valid,
// changing cellSize does not. The order of the values is part of the hash, so reordering them
// makes existing bakes stale.
std::uint64_t NavMeshBuildSettings::Hash() const {
  Fnv1a h;
  h.Value(kPipelineVersion);
  for (const float f : {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight}) h.Value(f);
  h.Value(tileSize);
  return h.Get();
}

NavMeshBuildSettings ReadNavMeshSettings(const nlohmann::json& json, const std::string& source) {
  NavMeshBuildSettings s;
  // Null means the scene gives no settings, so the defaults apply without a log line.
  if (json.is_null()) return s;
  if (!json.is_object()) {
    LogError("{}: navmesh settings must be an object, got {}; using defaults", source, json.type_name());
    return s;
  }
  // Indexing a const json object needs the key to exist; the loop below calls this only for keys
  // it has just met.
  auto number = [&](const char* key, float& out) {
    if (!json[key].is_number())
      LogError("{}: navmesh.{} must be a number, got {}", source, key, json[key].type_name());
    else
      out = json[key].get<float>();
  };
  auto integer = [&](const char* key, int& out) {
    // Stricter than number(): 48.0 is refused here, while number() accepts a whole 2.
    if (!json[key].is_number_integer())
      LogError("{}: navmesh.{} must be an integer, got {}", source, key, json[key].type_name());
    else
      out = json[key].get<int>();
  };
  for (const auto& [key, value] : json.items()) {
    if (key == "agentRadius") number("agentRadius", s.agentRadius);
    else if (key == "agentHeight") number("agentHeight", s.agentHeight);
    else if (key == "agentMaxClimb") number("agentMaxClimb", s.agentMaxClimb);
    else if (key == "agentMaxSlope") number("agentMaxSlope", s.agentMaxSlope);
    else if (key == "cellSize") number("cellSize", s.cellSize);
    else if (key == "cellHeight") number("cellHeight", s.cellHeight);
    else if (key == "tileSize") integer("tileSize", s.tileSize);
    else if (key == "maxAgents") integer("maxAgents", s.maxAgents);
    else if (key == "maxObstacles") integer("maxObstacles", s.maxObstacles);
    else if (key == "bake") {
      if (!value.is_string())
        LogError("{}: navmesh.bake must be a resource path string, got {}", source, value.type_name());
      else
        s.bake = value.get<std::string>();
    } else if (key == "layers") {
      // Read by the geometry collector, not here.
    } else {
      LogWarning("{}: navmesh has unknown field '{}' (ignored)", source, key);
    }
  }
  if (const std::string why = s.Validate(); !why.empty()) {
    LogError("{}: navmesh settings: {}; using defaults", source, why);
    // One bad value drops the good ones too: tileSize 300 beside a valid cellSize puts both back
    // to default.
    NavMeshBuildSettings d;
    d.bake = s.bake;
    return d;
  }
  return s;
}

std::uint32_t ReadNavMeshLayers(const nlohmann::json& navmesh, const std::string& source) {
  // No list means every layer, whereas an empty list, or one with only unknown names, gives mask
  // 0.
  if (!navmesh.is_object() || !navmesh.contains("layers")) return Layers::kAll;
  const nlohmann::json& names = navmesh["layers"];
  if (!names.is_array()) {
    LogError("{}: navmesh.layers must be a list of layer names; using every layer", source);
    return Layers::kAll;
  }
  std::uint32_t mask = 0;
  for (const auto& n : names) {
    // Entries that are not strings share the -1 path with unknown names; they are logged and
    // skipped. Layers 0 and 3 give 1 | 8 = 9.
    const int layer = n.is_string() ? Layers::NameToLayer(n.get<std::string>()) : -1;
    if (layer < 0)
      LogError("{}: navmesh.layers has unknown layer {}", source, n.dump());
    else
      mask |= 1u << layer;
  }
  return mask;
}


}  // namespace dw
