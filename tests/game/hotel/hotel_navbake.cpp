// Bakes the navmesh of a scene from its static collision, as the game builds it at run time:
//   hotel_navbake [content folder] [scene ...]     (default: the source tree's content, "Game")
// writes <content>/<navmesh.bake>.bin; the hotel content test checks the game then loads it.
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/navigation/navmesh_bake.h"
#include "engine/navigation/navmesh_settings.h"
#include "engine/object/scene.h"
#include "engine/physics/static_geometry.h"
#include "engine/core/command_line.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_file.h"
#include "hotel_run.h"

// Scenes are baked one after another. A failing scene is counted and the rest still get their
// turn; the exit code is 1 if at least one failed.
int main(int argc, char** argv) {
  std::string content = DW_CONTENT_DIR;
  std::vector<std::string> scenes{"Game"};
  CLI::App app{"Bakes content/Navmesh/<scene>.bin from each scene's colliders.", "hotel_navbake"};
  dw::ConfigureCommandLine(app);
  app.add_option("content", content, "Content folder")->capture_default_str();
  app.add_option("scenes", scenes, "Scenes to bake")->capture_default_str();
  // A value here means the command line has already settled the outcome, and it becomes the exit
  // code.
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  // Component types must be known, and the content root set, before the first scene is loaded.
  duskwell::test::RegisterForHotel();
  dw::Resources::SetContentRoot(content);
  int failures = 0;
  for (const std::string& name : scenes) {
    std::unique_ptr<dw::Scene> scene = dw::LoadSceneFile(name);
    if (!scene) {
      ++failures;
      continue;
    }
    dw::Scene::SetActive(scene.get());
    const nlohmann::json& all = scene->Settings();
    // Without a navmesh section a null value is passed on, and the check of settings.bake below
    // then decides whether there is a file to write.
    const nlohmann::json navmesh = all.is_object() && all.contains("navmesh") ? all["navmesh"] : nlohmann::json();
    const dw::NavMeshBuildSettings settings = dw::ReadNavMeshSettings(navmesh, "scene '" + name + "'");
    if (settings.bake.empty()) {
      dw::LogError("hotel_navbake: scene '{}' names no navmesh.bake", name);
      ++failures;
      continue;
    }
    std::vector<dw::Vec3> vertices;
    std::vector<int> indices;
    // Collects only the layers that the scene's own navmesh settings ask for. Three indices make
    // one triangle, hence the division by 3 in the report.
    dw::CollectStaticCollisionTriangles(*scene, vertices, indices, dw::ReadNavMeshLayers(navmesh, "scene '" + name + "'"));
    const std::string out = dw::NavMeshBakeFile(settings.bake);
    if (dw::BakeNavMesh(vertices, indices, settings, out))
      std::printf("hotel_navbake: %s -> %s (%zu triangles)\n", name.c_str(), out.c_str(), indices.size() / 3);
    else
      ++failures;
    // Cleared before the scene is destroyed at the end of this pass.
    dw::Scene::SetActive(nullptr);
  }
  return failures == 0 ? 0 : 1;
}
