// Renders a view of a generated level offscreen, to look at the content:
//   hotelview <content folder> <level: Hotel|Lobby> <x> <y> <z> <yaw> <pitch> <out.png> [WxH] [day]
// The eye is placed at (x, y, z) in metres; by default the night look (day-only objects hidden,
// night-only ones shown), as the game has it after the start zone.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/command_line.h"
#include "engine/object/scene.h"
#include "engine/physics/register.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/register.h"
#include "engine/render/renderer.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"

// Sets up the engine, loads the level's building, applies its markers, places a camera and saves
// one frame. Returns 1 when the GL context, the renderer or the building cannot be had or the PNG
// cannot be saved, and 0 after a saved picture.
int main(int argc, char** argv) {
  std::string content, level, out, size = "960x540", look = "night";
  float eyeAt[3] = {0, 0, 0}, yaw = 0, pitch = 0;
  // Only the check on `size` writes these. Without that argument they keep their values, so they
  // have to agree with the default text "960x540".
  int w = 960, h = 540;
  CLI::App app{"Renders a view of a generated level offscreen.", "hotelview"};
  dw::ConfigureCommandLine(app);
  app.add_option("content", content, "Content folder")->required();
  app.add_option("level", level, "Level to load")->required()->check(CLI::IsMember({"Hotel", "Lobby"}));
  app.add_option("x", eyeAt[0], "Eye position x, metres")->required();
  app.add_option("y", eyeAt[1], "Eye position y (height), metres")->required();
  app.add_option("z", eyeAt[2], "Eye position z, metres")->required();
  app.add_option("yaw", yaw, "Turn of the eye, degrees")->required();
  app.add_option("pitch", pitch, "Tilt of the eye, degrees (down positive)")->required();
  app.add_option("out", out, "PNG to write")->required();
  // The check also does the parsing. The extra %c catches trailing text: "800x600" reads two
  // values and passes, "800x600a" reads three and "800x" one, so both are refused. An empty string
  // means valid to CLI11.
  app.add_option("size", size, "Picture size")->type_name("WxH")->capture_default_str()->check([&w, &h](const std::string& v) {
    char tail = 0;
    return std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0 ? std::string() : "needs WxH";
  });
  app.add_option("look", look, "night: day-only objects hidden; day: the start zone's look")
      ->capture_default_str()->check(CLI::IsMember({"night", "day"}));
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  const bool day = look == "day";
  // Component types, loaders and the content root have to be in place before the first Load, which
  // needs them to build the level.
  dw::RegisterRenderComponents();
  dw::RegisterPhysicsComponents();
  dw::RegisterResourceLoaders();
  dw::Resources::SetContentRoot(content);

  std::string error;
  auto ctx = dw::OffscreenContext::Create(w, h, &error);
  if (!ctx) {
    dw::LogError("hotelview: no offscreen GL context: {}", error);
    return 1;
  }
  auto renderer = dw::CreateGlRenderer();
  if (!renderer) return 1;
  // The block that follows ends the scene's life before the renderer is released at the bottom.
  int rc = 0;
  {
    dw::Scene scene("HotelView");
    dw::Scene::SetActive(&scene);
    auto building = dw::Resources::Load<dw::Template>("Levels/" + level + "/Building");
    if (!building) return 1;
    dw::Instantiate(building, scene);
    // Read straight from the content folder. With exceptions turned off, a missing or malformed
    // file gives a value that is not an object, and the level is then rendered without marker
    // settings.
    std::ifstream in(content + "/Levels/" + level + "/Markers.json");
    const nlohmann::json markers = nlohmann::json::parse(in, nullptr, false);
    if (markers.is_object()) {
      std::vector<std::string> errors;
      if (markers.contains("environment"))
        scene.System<dw::RenderEnvironment>().settings = dw::EnvironmentSettings::FromJson(markers["environment"], &errors);
      // An object is active when its list fits the look: (key is dayOnly) == day, so in the night
      // look dayOnly gives false and nightOnly true. A missing list counts as empty, and names not
      // found in the scene are skipped.
      for (const char* key : {"dayOnly", "nightOnly"})
        for (const auto& name : markers.value(key, nlohmann::json::array()))
          if (dw::SceneObject* o = scene.Find(name.get<std::string>())) o->SetActive((key[0] == 'd') == day);
    }
    dw::SceneObject* eye = scene.CreateObject("Eye");
    eye->GetTransform().SetPosition({eyeAt[0], eyeAt[1], eyeAt[2]});
    // Pitch turns about x and yaw about y, hence the swap against the order on the command line.
    eye->GetTransform().SetEulerAngles({pitch, yaw, 0});
    auto* cam = eye->AddComponent<dw::Camera>();
    cam->nearClipPlane = 0.05f;
    cam->backgroundColor = {0, 0, 0, 1};
    ctx->MakeCurrent();
    dw::DrawList2D ui;
    renderer->RenderFrame(scene, ui, w, h);
    // A failed save only sets the exit code, so the statistics and the cleanup below still run.
    if (!renderer->SavePng(out)) rc = 1;
    const dw::RenderStats s = renderer->Stats();
    dw::LogInfo("hotelview: {} draw calls, {} triangles, {} drawn, {} culled", s.drawCalls, s.triangles, s.objectsDrawn,
                s.objectsCulled);
    // Cleared while the scene still exists, so the active pointer never outlives it.
    dw::Scene::SetActive(nullptr);
  }
  // The context is made current again because the renderer gives up its GL objects in reset.
  ctx->MakeCurrent();
  renderer.reset();
  return rc;
}
