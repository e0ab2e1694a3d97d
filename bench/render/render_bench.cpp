// One frame of the demo corridor offscreen at 1280x720: CPU time of RenderFrame (the GPU work
// of a software rasteriser is included, since the read-back at the end waits for it) and the
// draw-call count.
#include <benchmark/benchmark.h>

#include "engine/object/scene.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "tools/renderdemo/demo_scene.h"

namespace {

void BM_RenderFrame(benchmark::State& state) {
  std::string error;
  auto context = dw::OffscreenContext::Create(1280, 720, &error);
  if (!context) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  auto renderer = dw::CreateGlRenderer();
  if (!renderer) {
    state.SkipWithError("GL renderer could not start");
    return;
  }
  dw::Scene scene("bench");
  renderdemo::BuildDemoScene(scene, static_cast<int>(state.range(0)));
  dw::DrawList2D ui;
  for (int i = 0; i < 40; ++i) {  // a HUD's worth of quads
    dw::Quad2D q;
    q.x0 = static_cast<float>(10 + 30 * i), q.y0 = 10, q.x1 = q.x0 + 24, q.y1 = 34;
    q.color = {1, 1, 1, 0.5f};
    ui.quads.push_back(q);
  }
  dw::Image2D frame;
  renderer->RenderFrame(scene, ui, 1280, 720);  // first frame uploads meshes
  for (auto _ : state) {
    renderer->RenderFrame(scene, ui, 1280, 720);
    renderer->ReadFrame(frame);  // waits for the frame to finish
  }
  const dw::RenderStats s = renderer->Stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["objects"] = s.objectsDrawn;
  state.counters["culled"] = s.objectsCulled;
  renderer.reset();
}
BENCHMARK(BM_RenderFrame)->Arg(12)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU side only: the same frame without waiting for the pixels.
void BM_RenderFrameSubmit(benchmark::State& state) {
  auto context = dw::OffscreenContext::Create(1280, 720);
  auto renderer = context ? dw::CreateGlRenderer() : nullptr;
  if (!renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  dw::Scene scene("bench");
  renderdemo::BuildDemoScene(scene, static_cast<int>(state.range(0)));
  renderer->RenderFrame(scene, {}, 1280, 720);
  for (auto _ : state) renderer->RenderFrame(scene, {}, 1280, 720);
  state.counters["drawCalls"] = renderer->Stats().drawCalls;
  renderer.reset();
}
BENCHMARK(BM_RenderFrameSubmit)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
