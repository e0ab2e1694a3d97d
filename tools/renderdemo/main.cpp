// Shows the render test scene: in a window (mouse drag looks around, F11 fullscreen, Escape
// quits), or offscreen with --offscreen; --screenshot FILE writes the last frame.
//   renderdemo [--offscreen] [--screenshot FILE] [--frames N] [--size WxH]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/command_line.h"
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

// A negative frames value means no limit was given; main then runs a window until it is closed and
// an offscreen render for one frame.
struct Options {
  bool offscreen = false;
  std::string screenshot;
  long long frames = -1;
  int width = 1280;
  int height = 720;
};

// "WxH" with both sides at least one pixel.
std::string ParseSize(const std::string& text, Options& o) {
  // The tail catches trailing text: "1280x720" converts two items and passes, while "1280x720p"
  // converts three and is refused.
  char tail = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &o.width, &o.height, &tail) != 2 || o.width < 1 || o.height < 1)
    return "needs WxH, e.g. 1280x720";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"Shows the render test scene in a window (drag looks, F11 fullscreen, Escape quits) or offscreen.",
               "renderdemo"};
  dw::ConfigureCommandLine(app);
  app.add_flag("--offscreen", o.offscreen, "Render without a window");
  app.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG")->type_name("FILE");
  app.add_option("--frames", o.frames, "Stop after N frames (default: run until closed)")->type_name("N")
      ->check(CLI::Range(0LL, 1000000000LL));
  std::string size;
  // The check does the real work: ParseSize writes the width and height into o, and a non-empty
  // return is reported as the parse error. The size string itself is not read afterwards.
  app.add_option("--size", size, "Window or picture size (default 1280x720)")->type_name("WxH")
      ->check([&o](const std::string& v) { return ParseSize(v, o); });
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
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
    // Offscreen there is no window to close, so an unlimited run would never end. An explicit
    // --frames 0 stays 0 and draws nothing.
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

  // Needs the window or offscreen context created above, since GL calls work only with a context.
  auto renderer = dw::CreateGlRenderer();
  if (!renderer) return 1;
  {
    // The inner block ends the scene's life before the renderer is reset below.
    dw::Scene scene("RenderDemo");
    dw::Scene::SetActive(&scene);
    renderdemo::DemoScene demo = renderdemo::BuildDemoScene(scene);
    dw::DrawList2D ui;
    dw::Quad2D bar;  // a UI strip to show the overlay pass
    bar.x0 = 16, bar.y0 = 16, bar.x1 = 216, bar.y1 = 40;
    bar.color = {0.1f, 0.1f, 0.1f, 0.6f};
    ui.quads.push_back(bar);

    // Same angles as BuildDemoScene gives the camera. They overwrite its rotation every frame, so
    // other values here would change the opening view.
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
        // Mouse movement is already a per-frame amount, so it is not scaled by deltaTime. A
        // movement of 50 units adds 10 to yaw.
        if (dw::Input::GetMouseButton(0)) {
          yaw += dw::Input::GetAxisRaw("Mouse X") * 0.2f;
          pitch -= dw::Input::GetAxisRaw("Mouse Y") * 0.2f;
        }
        // Read again each frame because the size can change, for instance after F11.
        w = window->Width();
        h = window->Height();
      } else {
        offscreen->MakeCurrent();
      }
      demo.camera->GetTransform().SetEulerAngles({pitch, yaw, 0});
      // Starts from the 30 set in BuildDemoScene and turns by 20 per second, so at time 3 the
      // angle is 90.
      demo.redCube->GetTransform().SetEulerAngles({0, 30 + dw::Time::time * 20, 0});
      renderer->RenderFrame(scene, ui, w, h);
      // The last frame is known ahead only when there is a limit: with --frames 3 it is frame 2.
      const bool final = o.frames >= 0 && frame + 1 == o.frames;
      if (final && !o.screenshot.empty() && !renderer->SavePng(o.screenshot)) return 1;
      if (window) window->Present();
    }
    const dw::RenderStats s = renderer->Stats();
    dw::LogInfo("renderdemo: last frame {} draw calls, {} triangles, {} objects drawn, {} culled", s.drawCalls,
                s.triangles, s.objectsDrawn, s.objectsCulled);
    // Cleared while the scene still exists, so the active pointer does not outlive it.
    dw::Scene::SetActive(nullptr);
  }
  // The renderer's GL objects must be released with their context current, so this comes before
  // the reset.
  if (window) window->MakeCurrent();
  else offscreen->MakeCurrent();
  renderer.reset();
  return 0;
}
