// One frame of the hotel at night, seen from the first-floor corridor, at 1280x720 offscreen:
// the "Game" scene after 5 s of night, the main camera at eye height at the corridor's west
// end looking east, the scene's UI on top. Draw calls and what was drawn are counters.
// BM_HotelCorridorFrame waits for the pixels (with a software rasteriser that is CPU too);
// BM_HotelCorridorSubmit times the renderer's CPU side only. Argument 1 merges the static pieces
// (what a GPU build does), 0 draws every piece on its own (what the renderer chooses on a
// software rasteriser such as this machine's). The second argument 1 lets walls and floors hide
// what they hide (SightZones), 0 draws whatever the frustum holds; the "changedPixels" counter
// compares the view with the one drawn without hiding (max channel difference above 2).
// DW_CORRIDOR_PNG=<file> saves the view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bench/hotel/hotel_night.h"
#include "engine/core/math.h"
#include "engine/object/scene.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sight_zones.h"
#include "engine/render/static_batch.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// First floor: walkway from x 0 to 20 at z 0, floor at y 3.6.
const dw::Vec3 kEye{1.0f, 3.6f + 1.6f, 0.0f};
const dw::Vec3 kLook{0, 90, 0};  // pitch, yaw, roll [degrees]: east along the corridor

void Report(benchmark::State& state, const dw::Renderer& renderer, const char* kind) {
  const dw::RenderStats s = renderer.Stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["objects"] = s.objectsDrawn;
  state.counters["culled"] = s.objectsCulled;
  state.counters["cameras"] = s.cameras;
  state.counters["batches"] = s.batchesDrawn;
  state.counters["uiBatches"] = s.uiBatches;
  state.SetLabel(kind);
}

void Corridor(benchmark::State& state, bool wait) {
  std::string error;
  auto context = dw::OffscreenContext::Create(kWidth, kHeight, &error);
  if (!context) return state.SkipWithError(("no GL context: " + error).c_str());
  auto renderer = dw::CreateGlRenderer();
  if (!renderer) return state.SkipWithError("GL renderer could not start");
  {
    dwbench::HotelNight night(0);
    if (!night.Ready()) return state.SkipWithError(night.Error().c_str());
    dw::Scene& scene = *night.GetScene();
    dw::Camera* camera = dw::Camera::Main();
    if (!camera) return state.SkipWithError("no main camera at night");
    camera->GetTransform().SetPositionAndRotation(kEye, dw::QuatFromEulerDegrees(kLook));
    scene.System<dw::StaticBatches>().mode = state.range(0) != 0 ? dw::StaticBatches::Mode::On : dw::StaticBatches::Mode::Off;
    auto& sight = scene.System<dw::SightZones>();
    if (sight.Empty()) return state.SkipWithError("the hotel set up no sight zones");
    dw::DrawList2D ui;
    scene.System<dw::UiSystem>().BuildDrawList(kWidth, kHeight, ui);
    dw::Image2D frame, everything;
    context->MakeCurrent();
    sight.enabled = false;
    renderer->RenderFrame(scene, ui, kWidth, kHeight);  // the first frame uploads meshes and textures
    renderer->ReadFrame(everything);
    sight.enabled = state.range(1) != 0;
    // DW_CORRIDOR_LIGHTS_THROUGH=1: only pieces are hidden, lights shine through walls as before.
    sight.hideLights = std::getenv("DW_CORRIDOR_LIGHTS_THROUGH") == nullptr;
    renderer->RenderFrame(scene, ui, kWidth, kHeight);
    renderer->ReadFrame(frame);
    int changed = 0;
    double sum = 0;
    for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
      int worst = 0;
      for (size_t c = 0; c < 3; ++c) {
        const int d = std::abs(int(frame.rgba[i + c]) - int(everything.rgba[i + c]));
        worst = std::max(worst, d);
        sum += d;
      }
      if (worst > 2) ++changed;
    }
    // DW_CORRIDOR_PNG=<file> keeps the view, to check what is being measured.
    if (const char* png = std::getenv("DW_CORRIDOR_PNG")) renderer->SavePng(png);
    for (auto _ : state) {
      renderer->RenderFrame(scene, ui, kWidth, kHeight);
      if (wait) renderer->ReadFrame(frame);
    }
    Report(state, *renderer, context->Kind());
    state.counters["changedPixels"] = changed;
    state.counters["meanDiff"] = sum / static_cast<double>(frame.rgba.size() / 4 * 3);  // levels of 255
  }
  context->MakeCurrent();
  renderer.reset();
}

void BM_HotelCorridorFrame(benchmark::State& state) { Corridor(state, true); }
void BM_HotelCorridorSubmit(benchmark::State& state) { Corridor(state, false); }
BENCHMARK(BM_HotelCorridorFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HotelCorridorSubmit)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
