#include "game/flow/hotel/HotelSight.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "engine/render/sight_zones.h"
#include "engine/resources/read_file.h"
#include "engine/resources/resources.h"
#include "game/items/world/door.h"

namespace duskwell {
namespace {

bool ReadVec3(const nlohmann::json& j, dw::Vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) return false;
    out[i] = j[static_cast<size_t>(i)].get<float>();
  }
  return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

// A door lets sight through unless its leaf stands at its closed heading.
bool DoorOpen(const dw::Handle<door>& handle) {
  const door* d = handle.Get();
  if (!d || !d->Object().ActiveInHierarchy() || d->IsOpen()) return true;
  const float off = std::remainder(d->GetTransform().LocalEulerAngles().y - d->ClosedHeading(), 360.0f);
  return std::abs(off) > 0.5f;
}

}  // namespace

std::string HotelMarkersFile() { return dw::Resources::ContentRoot() + "/Levels/Hotel/Markers.json"; }

bool SetUpHotelSight(dw::Scene& scene, const std::string& file) {
  auto& sight = scene.System<dw::SightZones>();
  sight.Clear();
  std::string text;
  if (!dw::ReadWholeFile(file, text)) {
    dw::LogError("{}: cannot read the level markers; every floor is drawn", file);
    return false;
  }
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  const auto fail = [&](const std::string& field) {
    dw::LogError("{}: field \"{}\" is missing or malformed; every floor is drawn", file, field);
    sight.Clear();
    return false;
  };
  if (j.is_discarded() || !j.is_object()) return fail("(document)");
  if (!j.contains("rooms") || !j["rooms"].is_array() || j["rooms"].empty()) return fail("rooms");
  if (!j.contains("floorHeights") || !j["floorHeights"].is_array() || j["floorHeights"].empty()) return fail("floorHeights");

  // Doors by the room they lead into ("DoorRoom12" for room 12).
  std::vector<std::pair<int, dw::Handle<door>>> doors;
  for (door* d : scene.FindObjectsOfType<door>(true)) {
    const std::string& name = d->Object().Name();
    if (name.rfind("DoorRoom", 0) != 0) continue;
    char* end = nullptr;
    const long number = std::strtol(name.c_str() + 8, &end, 10);
    if (end && *end == '\0') doors.emplace_back(static_cast<int>(number), dw::Handle<door>(d));
  }

  constexpr float kInf = std::numeric_limits<float>::infinity();
  dw::SightBox enclosure{dw::Vec3(kInf), dw::Vec3(-kInf)};
  float clear = kInf;
  for (size_t i = 0; i < j["rooms"].size(); ++i) {
    const nlohmann::json& r = j["rooms"][i];
    const std::string at = "rooms[" + std::to_string(i) + "]";
    dw::Vec3 center, size;
    if (!r.is_object() || !r.contains("center") || !ReadVec3(r["center"], center)) return fail(at + ".center");
    if (!r.contains("size") || !ReadVec3(r["size"], size) || size.x <= 0 || size.y <= 0 || size.z <= 0) return fail(at + ".size");
    if (!r.contains("number") || !r["number"].is_number_integer()) return fail(at + ".number");
    const int number = r["number"].get<int>();
    const dw::SightBox box{center - size * 0.5f, center + size * 0.5f};
    enclosure.min = glm::min(enclosure.min, box.min);
    enclosure.max = glm::max(enclosure.max, box.max);
    clear = std::min(clear, size.y);
    const auto door = std::find_if(doors.begin(), doors.end(), [&](const auto& d) { return d.first == number; });
    // A room without its door stays drawn: its doorway is an open hole.
    if (door == doors.end()) continue;
    sight.AddRoom(box, [h = door->second] { return DoorOpen(h); });
  }
  const nlohmann::json& heights = j["floorHeights"];
  float previous = -kInf;
  for (size_t i = 0; i < heights.size(); ++i) {
    if (!heights[i].is_number()) return fail("floorHeights[" + std::to_string(i) + "]");
    const float y = heights[i].get<float>();
    if (!std::isfinite(y) || y < previous + clear) return fail("floorHeights[" + std::to_string(i) + "]");
    sight.AddStorey(y, y + clear);
    previous = y;
  }
  enclosure.min.y = heights[0].get<float>();
  enclosure.max.y = previous + clear;
  sight.SetEnclosure(enclosure);
  return true;
}

}  // namespace duskwell
