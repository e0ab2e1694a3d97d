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

int main(int argc, char** argv) {
  if (argc < 9) {
    std::fprintf(stderr, "usage: hotelview <content> <Hotel|Lobby> <x> <y> <z> <yaw> <pitch> <out.png> [WxH] [day]\n");
    return 2;
  }
  const std::string content = argv[1], level = argv[2], out = argv[8];
  int w = 960, h = 540;
  if (argc > 9 && std::sscanf(argv[9], "%dx%d", &w, &h) != 2) return 2;
  const bool day = argc > 10 && std::string(argv[10]) == "day";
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
  int rc = 0;
  {
    dw::Scene scene("HotelView");
    dw::Scene::SetActive(&scene);
    auto building = dw::Resources::Load<dw::Template>("Levels/" + level + "/Building");
    if (!building) return 1;
    dw::Instantiate(building, scene);
    std::ifstream in(content + "/Levels/" + level + "/Markers.json");
    const nlohmann::json markers = nlohmann::json::parse(in, nullptr, false);
    if (markers.is_object()) {
      std::vector<std::string> errors;
      if (markers.contains("environment"))
        scene.System<dw::RenderEnvironment>().settings = dw::EnvironmentSettings::FromJson(markers["environment"], &errors);
      for (const char* key : {"dayOnly", "nightOnly"})
        for (const auto& name : markers.value(key, nlohmann::json::array()))
          if (dw::SceneObject* o = scene.Find(name.get<std::string>())) o->SetActive((key[0] == 'd') == day);
    }
    dw::SceneObject* eye = scene.CreateObject("Eye");
    eye->GetTransform().SetPosition({std::atof(argv[3]), std::atof(argv[4]), std::atof(argv[5])});
    eye->GetTransform().SetEulerAngles({static_cast<float>(std::atof(argv[7])), static_cast<float>(std::atof(argv[6])), 0});
    auto* cam = eye->AddComponent<dw::Camera>();
    cam->nearClipPlane = 0.05f;
    cam->backgroundColor = {0, 0, 0, 1};
    ctx->MakeCurrent();
    dw::DrawList2D ui;
    renderer->RenderFrame(scene, ui, w, h);
    if (!renderer->SavePng(out)) rc = 1;
    const dw::RenderStats s = renderer->Stats();
    dw::LogInfo("hotelview: {} draw calls, {} triangles, {} drawn, {} culled", s.drawCalls, s.triangles, s.objectsDrawn,
                s.objectsCulled);
    dw::Scene::SetActive(nullptr);
  }
  ctx->MakeCurrent();
  renderer.reset();
  return rc;
}
