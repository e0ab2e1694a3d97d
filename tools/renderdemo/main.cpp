// Shows the render test scene: in a window (mouse drag looks around, F11 fullscreen, Escape
// quits), or offscreen with --offscreen; --screenshot FILE writes the last frame.
//   renderdemo [--offscreen] [--screenshot FILE] [--frames N] [--size WxH]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "tools/renderdemo/demo_scene.h"

namespace {

struct Options {
  bool offscreen = false;
  std::string screenshot;
  long long frames = -1;
  int width = 1280;
  int height = 720;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--offscreen") o.offscreen = true;
    else if (a == "--screenshot" && hasValue) o.screenshot = argv[++i];
    else if (a == "--frames" && hasValue) o.frames = std::atoll(argv[++i]);
    else if (a == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 1 || o.height < 1) return false;
    } else return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: renderdemo [--offscreen] [--screenshot FILE] [--frames N] [--size WxH]\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<dw::OffscreenContext> offscreen;
  std::unique_ptr<dw::Window> window;
  if (o.offscreen) {
    offscreen = dw::OffscreenContext::Create(o.width, o.height, &error);
    if (!offscreen) {
      dw::LogError("renderdemo: no offscreen GL context: {}", error);
      return 1;
    }
    dw::LogInfo("renderdemo: offscreen context {}", offscreen->Kind());
    if (o.frames < 0) o.frames = 1;
  } else {
    dw::WindowOptions wo;
    wo.title = "Duskwell render demo";
    wo.width = o.width;
    wo.height = o.height;
    window = dw::Window::Create(wo, &error);
    if (!window) {
      dw::LogError("renderdemo: {}", error);
      return 1;
    }
  }

  auto renderer = dw::CreateGlRenderer();
  if (!renderer) return 1;
  {
    dw::Scene scene("RenderDemo");
    dw::Scene::SetActive(&scene);
    renderdemo::DemoScene demo = renderdemo::BuildDemoScene(scene);
    dw::DrawList2D ui;
    dw::Quad2D bar;  // a UI strip to show the overlay pass
    bar.x0 = 16, bar.y0 = 16, bar.x1 = 216, bar.y1 = 40;
    bar.color = {0.1f, 0.1f, 0.1f, 0.6f};
    ui.quads.push_back(bar);

    float yaw = 0, pitch = 8;
    auto last = std::chrono::steady_clock::now();
    for (long long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
      const auto now = std::chrono::steady_clock::now();
      dw::Time::deltaTime = std::chrono::duration<float>(now - last).count();
      dw::Time::time += dw::Time::deltaTime;
      last = now;
      int w = o.width, h = o.height;
      if (window) {
        dw::Input::BeginFrame();
        if (!window->PumpEvents() || dw::Input::GetKeyDown("escape")) break;
        if (dw::Input::GetKeyDown("f11")) window->ToggleFullscreen();
        if (dw::Input::GetMouseButton(0)) {
          yaw += dw::Input::GetAxisRaw("Mouse X") * 0.2f;
          pitch -= dw::Input::GetAxisRaw("Mouse Y") * 0.2f;
        }
        w = window->Width();
        h = window->Height();
      } else {
        offscreen->MakeCurrent();
      }
      demo.camera->GetTransform().SetEulerAngles({pitch, yaw, 0});
      demo.redCube->GetTransform().SetEulerAngles({0, 30 + dw::Time::time * 20, 0});
      renderer->RenderFrame(scene, ui, w, h);
      const bool final = o.frames >= 0 && frame + 1 == o.frames;
      if (final && !o.screenshot.empty() && !renderer->SavePng(o.screenshot)) return 1;
      if (window) window->Present();
    }
    const dw::RenderStats s = renderer->Stats();
    dw::LogInfo("renderdemo: last frame {} draw calls, {} triangles, {} objects drawn, {} culled", s.drawCalls,
                s.triangles, s.objectsDrawn, s.objectsCulled);
    dw::Scene::SetActive(nullptr);
  }
  if (window) window->MakeCurrent();
  else offscreen->MakeCurrent();
  renderer.reset();
  return 0;
}
