/*
 * Builds the scene's sight zones from a JSON file of cells and portals. Cells are read first,
 * since a portal names two of them and needs their indices. Doors are then gathered by name, and
 * each portal gets a test that asks its door whether sight passes. Loading is all or nothing: an
 * error clears whatever was already added.
 */
#include "game/flow/hotel/HotelSight.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "engine/render/sight_zones.h"
#include "engine/resources/read_file.h"
#include "engine/resources/resources.h"
#include "game/items/world/door.h"

namespace duskwell {
namespace {

// Takes exactly three numbers. The finite test comes after the narrowing to float, so a value too
// large for a float is refused too. On failure out may be partly written.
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
  // A door that is gone, inactive or open hides nothing.
  if (!d || !d->Object().ActiveInHierarchy() || d->IsOpen()) return true;
  // The remainder brings the difference into -180 to 180 degrees, so headings either side of zero
  // compare properly: 359.8 against a closed 0.1 gives -0.3, within the half degree that counts as
  // shut.
  const float off = std::remainder(d->GetTransform().LocalEulerAngles().y - d->ClosedHeading(), 360.0f);
  return std::abs(off) > 0.5f;
}

}  // namespace

std::string HotelMarkersFile() { return dw::Resources::ContentRoot() + "/Levels/Hotel/Markers.json"; }

bool SetUpHotelSight(dw::Scene& scene, const std::string& file) {
  auto& sight = scene.System<dw::SightZones>();
  // Old zones go before the file is read, so a failed read does not leave an earlier set in force.
  sight.Clear();
  std::string text;
  if (!dw::ReadWholeFile(file, text)) {
    dw::LogError("{}: cannot read the level markers; nothing is hidden", file);
    return false;
  }
  // Exceptions are off: bad JSON comes back as a discarded value, which the document check below
  // catches.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  const auto fail = [&](const std::string& field) {
    dw::LogError("{}: field \"{}\" is missing or malformed; nothing is hidden", file, field);
    sight.Clear();
    return false;
  };
  if (j.is_discarded() || !j.is_object()) return fail("(document)");
  const auto box = [](const nlohmann::json& o, dw::SightBox& out) {
    return o.is_object() && o.contains("min") && o.contains("max") && ReadVec3(o["min"], out.min) && ReadVec3(o["max"], out.max);
  };
  if (!j.contains("sightCells") || !j["sightCells"].is_array() || j["sightCells"].empty()) return fail("sightCells");
  std::unordered_map<std::string, int> cells;
  for (size_t i = 0; i < j["sightCells"].size(); ++i) {
    const nlohmann::json& c = j["sightCells"][i];
    const std::string at = "sightCells[" + std::to_string(i) + "]";
    dw::SightBox b;
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) return fail(at + ".name");
    if (!box(c, b)) return fail(at + ".min/max");
    const int index = sight.AddCell(b);
    if (index < 0) return fail(at + " (empty box, or more than " + std::to_string(dw::SightZones::kMaxCells) + " cells)");
    // Portals look cells up by name, so a second cell of the same name would be ambiguous and
    // fails the load.
    if (!cells.emplace(c["name"].get<std::string>(), index).second) return fail(at + ".name (named twice)");
  }

  // Doors by their marker name ("DoorRoom12" for "Room12").
  std::unordered_map<std::string, dw::Handle<door>> doors;
  for (door* d : scene.FindObjectsOfType<door>(true)) {
    const std::string& name = d->Object().Name();
    // Cuts the four letters "Door" from the name to get the key. If two doors share a name,
    // emplace keeps the first one found.
    if (name.rfind("Door", 0) == 0) doors.emplace(name.substr(4), dw::Handle<door>(d));
  }
  // A missing list turns into a null value and fails the next check, while an empty array passes
  // and leaves the cells without portals.
  const nlohmann::json& portals = j.contains("sightPortals") ? j["sightPortals"] : nlohmann::json();
  if (!portals.is_array()) return fail("sightPortals");
  for (size_t i = 0; i < portals.size(); ++i) {
    const nlohmann::json& p = portals[i];
    const std::string at = "sightPortals[" + std::to_string(i) + "]";
    if (!p.is_object() || !p.contains("cells") || !p["cells"].is_array() || p["cells"].size() != 2 || !p["cells"][0].is_string() ||
        !p["cells"][1].is_string())
      return fail(at + ".cells");
    const auto a = cells.find(p["cells"][0].get<std::string>()), b = cells.find(p["cells"][1].get<std::string>());
    if (a == cells.end() || b == cells.end()) return fail(at + ".cells (no such cell)");
    dw::SightBox opening;
    if (!box(p, opening)) return fail(at + ".min/max");
    // Stays empty when the portal names no door or the named door is not in the scene.
    std::function<bool()> open;
    if (p.contains("door")) {
      // Captures a handle, not a pointer, so the test reads the door's state at each call and
      // copes with the door having been destroyed.
      if (!p["door"].is_string()) return fail(at + ".door");
      // A doorway without its door is an open hole.
      if (auto d = doors.find(p["door"].get<std::string>()); d != doors.end()) open = [h = d->second] { return DoorOpen(h); };
    }
    if (!sight.AddPortal(a->second, b->second, opening, std::move(open)))
      return fail(at + " (the opening must be flat and part the two cells)");
  }
  return true;
}

}  // namespace duskwell
