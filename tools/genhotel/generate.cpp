/*
 * Builds every template in memory first and only then writes to disk. One MeshLibrary and one
 * LevelBuilder serve all the scenes and props, so meshes and materials can be written only after
 * the last template is built. A level data error returns before any file is touched, while a later
 * failure leaves the files written so far in place.
 */
#include "tools/genhotel/generate.h"

#include <filesystem>
#include <functional>

#include "tools/genhotel/hotel.h"
#include "tools/genhotel/json_out.h"
#include "tools/genhotel/lobby_scene.h"
#include "tools/genhotel/props.h"
#include "tools/genhotel/textures.h"

namespace genhotel {
namespace {

int CountObjects(const Obj& o) {
  int n = 1;
  for (const auto& c : o.children) n += CountObjects(*c);
  return n;
}

}  // namespace

bool Generate(const std::string& contentDir, GenerateStats* stats, std::string* error) {
  GenerateStats local;
  // Templates, objects, materials and textures are added to whatever the caller's struct holds,
  // while meshes is overwritten, so exact totals need a fresh struct.
  GenerateStats& s = stats ? *stats : local;
  const auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  if (!std::filesystem::is_directory(contentDir)) return fail(contentDir + ": not a folder");

  const std::vector<int> rooms = hotel::RoomNumbers();
  MeshLibrary meshes("Levels/Hotel/Meshes");
  LevelBuilder b(meshes, MaterialTable(rooms));

  std::vector<std::pair<std::string, Obj>> templates;  // resource path, root
  // The root passed to build is a reference into the vector and holds only until the next add,
  // which may move the elements. A builder must not keep it.
  const auto add = [&](const std::string& path, const std::function<void(Obj&)>& build) {
    templates.emplace_back(path, Obj{});
    build(templates.back().second);
  };
  hotel::Markers markers;
  add("Levels/Hotel/Building", [&](Obj& o) { hotel::BuildHotel(b, o, markers); });
  add(std::string(kPropsFolder) + "Door", [&](Obj& o) { DoorProp(b, &o, hotel::kDoorWidth, hotel::kDoorHeight); });
  add(std::string(kPropsFolder) + "RoomSign", [&](Obj& o) {
    o.name = "RoomSign";
    // The template needs some number to show and takes the first one, 10.
    RoomSignProp(b, &o, rooms.front());
  });
  add(std::string(kPropsFolder) + "Plank", [&](Obj& o) { PlankProp(b, &o); });
  add(std::string(kPropsFolder) + "ReceptionDesk", [&](Obj& o) { ReceptionDeskProp(b, &o); });
  add(std::string(kPropsFolder) + "Bed", [&](Obj& o) { BedProp(b, &o); });
  add(std::string(kPropsFolder) + "Lamp", [&](Obj& o) { LampProp(b, &o); });
  add(std::string(kPropsFolder) + "Armchair", [&](Obj& o) { ArmchairProp(b, &o); });
  add(std::string(kPropsFolder) + "PottedPlant", [&](Obj& o) { PottedPlantProp(b, &o); });
  nlohmann::json lobbyMarkers;
  // The capture by reference works because add runs the builder at once, so lobbyMarkers is filled
  // before it is written below.
  add("Levels/Lobby/Building", [&](Obj& o) { lobbyMarkers = BuildLobbyScene(b, o); });
  if (!b.Errors().empty()) return fail("level data: " + b.Errors().front());

  // Meshes are named by size: clear the folder so no mesh of an older layout lingers.
  std::error_code ec;
  // The error_code overload does not throw, and a folder that does not exist yet counts as nothing
  // to remove.
  std::filesystem::remove_all(contentDir + "/Levels/Hotel/Meshes", ec);

  for (const auto& [path, root] : templates) {
    if (!WriteText(contentDir + "/" + path + ".json", Dump(root.ToJson()))) return fail(path + ": cannot write");
    ++s.templates;
    s.objects += CountObjects(root);
  }
  if (!WriteText(contentDir + "/Levels/Hotel/Markers.json", Dump(hotel::MarkersJson(markers))) ||
      !WriteText(contentDir + "/Levels/Lobby/Markers.json", Dump(lobbyMarkers)))
    return fail("markers: cannot write");
  if (!meshes.WriteAll(contentDir)) return fail("meshes: cannot write");
  s.meshes = static_cast<int>(meshes.Count());
  for (const MaterialDef& m : b.Materials()) {
    if (!WriteText(contentDir + "/" + MaterialPath(m.name) + ".mat", MaterialJson(m))) return fail(m.name + ": cannot write");
    ++s.materials;
  }
  std::vector<NamedImage> images;
  std::string textError;
  if (!MakeTextures(rooms, images, &textError)) return fail("textures: " + textError);
  for (const NamedImage& img : images) {
    if (!img.image.WritePng(contentDir + "/Textures/Hotel/" + img.name + ".png")) return fail(img.name + ": cannot write");
    ++s.textures;
  }
  return true;
}

}  // namespace genhotel
