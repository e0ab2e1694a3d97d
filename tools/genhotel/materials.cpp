/*
 * Holds the table of materials and turns an entry into the JSON text of its file. LevelBuilder
 * looks up entries by name, and MaterialPath gives the path that mesh renderers refer to, so names
 * in the table, in the level code and in the files must agree. The tile size is not part of the
 * JSON: it acts through the texture coordinates of the boxes LevelBuilder::Box asks for.
 */
#include "tools/genhotel/materials.h"

#include <nlohmann/json.hpp>

#include "tools/genhotel/json_out.h"

namespace genhotel {

std::vector<MaterialDef> MaterialTable(const std::vector<int>& roomNumbers) {
  using dw::Color;
  // Columns follow the MaterialDef fields: name, texture, colour, emissive, specular, tile.
  // Several materials may share a texture and differ in tint, as Wainscot and Mahogany do with
  // DarkWood. A tint may go above 1, as Mahogany's red of 1.35 does.
  std::vector<MaterialDef> t = {
      {"Wallpaper", "Wallpaper", {1, 1, 1, 1}, {0, 0, 0}, 0.05f, 0.7f},
      {"WallpaperRoom", "WallpaperStripe", {1, 1, 1, 1}, {0, 0, 0}, 0.05f, 1.0f},
      {"Wainscot", "DarkWood", {1, 1, 1, 1}, {0, 0, 0}, 0.3f, 1.0f},
      {"Carpet", "Carpet", {1, 1, 1, 1}, {0, 0, 0}, 0.02f, 1.0f},
      {"WoodFloor", "WoodFloor", {1, 1, 1, 1}, {0, 0, 0}, 0.3f, 1.5f},
      {"LobbyTiles", "Tiles", {1, 1, 1, 1}, {0, 0, 0}, 0.5f, 1.2f},
      {"Plaster", "Plaster", {1, 1, 1, 1}, {0, 0, 0}, 0.02f, 2.0f},
      {"StairWall", "Plaster", {0.72f, 0.8f, 0.7f, 1}, {0, 0, 0}, 0.05f, 2.0f},
      {"Concrete", "Concrete", {1, 1, 1, 1}, {0, 0, 0}, 0.05f, 1.5f},
      {"Window", "Window", {1, 1, 1, 1}, {0.015f, 0.02f, 0.045f}, 0.8f, 0},
      {"DayWindow", "DayWindow", {1, 1, 1, 1}, {0.6f, 0.64f, 0.68f}, 0.2f, 0},
      {"EveningWindow", "EveningWindow", {1, 1, 1, 1}, {0.45f, 0.3f, 0.2f}, 0.4f, 0},
      {"DoorWood", "DoorWood", {1, 1, 1, 1}, {0, 0, 0}, 0.25f, 0},
      {"DarkWood", "DarkWood", {1, 1, 1, 1}, {0, 0, 0}, 0.3f, 1.0f},
      {"Mahogany", "DarkWood", {1.35f, 0.95f, 0.8f, 1}, {0, 0, 0}, 0.5f, 1.0f},
      {"Brass", "Brass", {1.1f, 1.05f, 0.95f, 1}, {0, 0, 0}, 0.9f, 0},
      {"Marble", "Marble", {1, 1, 1, 1}, {0, 0, 0}, 0.6f, 1.0f},
      {"Leather", "Leather", {1, 1, 1, 1}, {0, 0, 0}, 0.35f, 0},
      {"Bedspread", "Bedspread", {1, 1, 1, 1}, {0, 0, 0}, 0.05f, 0},
      {"Linen", "Linen", {1, 1, 1, 1}, {0, 0, 0}, 0.05f, 0},
      {"Rug", "Rug", {1, 1, 1, 1}, {0, 0, 0}, 0.02f, 0},
      {"Plank", "Planks", {1, 1, 1, 1}, {0, 0, 0}, 0.1f, 0},
      {"PaintingStorm", "PaintingStorm", {1, 1, 1, 1}, {0, 0, 0}, 0.3f, 0},
      {"PaintingMoor", "PaintingMoor", {1, 1, 1, 1}, {0, 0, 0}, 0.3f, 0},
      {"Baize", "Baize", {1, 1, 1, 1}, {0, 0, 0}, 0.05f, 0},
      {"ExitSign", "ExitSign", {1, 1, 1, 1}, {0.12f, 0.5f, 0.22f}, 0.3f, 0},
      {"PlaqueReception", "PlaqueReception", {1, 1, 1, 1}, {0, 0, 0}, 0.8f, 0},
      {"PlaqueStairs", "PlaqueStairs", {1, 1, 1, 1}, {0, 0, 0}, 0.8f, 0},
      {"IronBlack", "", {0.06f, 0.06f, 0.06f, 1}, {0, 0, 0}, 0.5f, 0},
      {"LampShade", "", {0.95f, 0.82f, 0.6f, 1}, {0.55f, 0.36f, 0.16f}, 0.0f, 0},
      {"LampGlass", "", {1.0f, 0.9f, 0.7f, 1}, {0.95f, 0.66f, 0.34f}, 0.2f, 0},
      {"DeadGlass", "", {0.3f, 0.29f, 0.27f, 1}, {0, 0, 0}, 0.7f, 0},
      {"EmergencyGlass", "", {1.0f, 0.2f, 0.15f, 1}, {0.85f, 0.08f, 0.05f}, 0.3f, 0},
      {"Crystal", "", {1.0f, 0.96f, 0.88f, 1}, {1.0f, 0.86f, 0.62f}, 0.9f, 0},
      {"GreenShade", "", {0.1f, 0.4f, 0.2f, 1}, {0.05f, 0.28f, 0.12f}, 0.8f, 0},
      {"Plant", "", {0.12f, 0.22f, 0.1f, 1}, {0, 0, 0}, 0.1f, 0},
      {"Pot", "", {0.35f, 0.16f, 0.1f, 1}, {0, 0, 0}, 0.2f, 0},
  };
  // One material per room sign; room 12 gives "Numbers/12" for both name and texture. RoomSignProp
  // builds the same name, so a room left out of the list ends up as an unknown material in
  // LevelBuilder.
  for (int n : roomNumbers) t.push_back({"Numbers/" + std::to_string(n), "Numbers/" + std::to_string(n), {1, 1, 1, 1}, {0, 0, 0}, 0.7f, 0});
  return t;
}

// A slash in the name becomes a subfolder, as with the room numbers.
std::string MaterialPath(const std::string& name) { return "Materials/Hotel/" + name; }

// Texture and emissive are written only when set, so a plain colour has no texture key and an
// unlit material has no emissive key.
std::string MaterialJson(const MaterialDef& m) {
  nlohmann::json j;
  j["color"] = {Round(m.color.r), Round(m.color.g), Round(m.color.b), Round(m.color.a)};
  if (!m.texture.empty()) j["texture"] = "Textures/Hotel/" + m.texture;
  if (m.emissive != dw::Vec3(0)) j["emissive"] = J(m.emissive);
  j["specular"] = Round(m.specular);
  return Dump(j);
}

}  // namespace genhotel
