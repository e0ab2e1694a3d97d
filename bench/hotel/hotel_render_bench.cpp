// One frame of the hotel at 1280x720 offscreen, the scene's UI on top, from two places:
//  - the night corridor: the "Game" scene after 5 s of night, the main camera at eye height at
//    the first-floor corridor's west end looking east;
//  - the lobby by day: the "Game" scene after 3 s of day, the guests about, the camera at eye
//    height at the lobby's west wall looking east across it.
// Draw calls and what was drawn are counters. ...Frame waits for the pixels (with a software
// rasteriser that is CPU too); ...Submit times the renderer's CPU side only.
// Arguments: 1 merges the static pieces, 0 draws every piece on its own (the renderer's default);
// 1 lets walls and floors hide what they hide (SightZones), 0 draws whatever the frustum holds;
// 1 draws repeated pieces instanced (the default), 0 one by one. "changedPixels" compares the view
// with the one drawn without hiding and without instancing (max channel difference above 2).
// DW_CORRIDOR_PNG=<file> / DW_LOBBY_PNG=<file> saves the view.
// On Mesa, GALLIUM_NOOP=1 takes every GL call and draws nothing: llvmpipe shades vertices on the
// calling thread, so only then does ...Submit time the renderer and the GL front end alone (the
// label says "noop"; pictures and changedPixels mean nothing then).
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

struct View {
  bool night;
  dw::Vec3 eye;
  dw::Vec3 look;  // pitch, yaw, roll [degrees]
  const char* pngVariable;
};
// First floor: walkway from x 0 to 20 at z 0, floor at y 3.6; east along it.
const View kCorridor{true, {1.0f, 3.6f + 1.6f, 0.0f}, {0, 90, 0}, "DW_CORRIDOR_PNG"};
// Ground floor lobby, x 0..16, z -6..6; east across it.
const View kLobby{false, {0.6f, 1.6f, 0.0f}, {5, 90, 0}, "DW_LOBBY_PNG"};

void Report(benchmark::State& state, const dw::Renderer& renderer, const char* kind) {
  const dw::RenderStats s = renderer.Stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["objects"] = s.objectsDrawn;
  state.counters["culled"] = s.objectsCulled;
  state.counters["cameras"] = s.cameras;
  state.counters["batches"] = s.batchesDrawn;
  state.counters["instanced"] = s.instancedDraws;
  state.counters["instances"] = s.instances;
  state.counters["stateChanges"] = s.stateChanges;
  state.counters["uiBatches"] = s.uiBatches;
  state.SetLabel(kind);
}

struct Difference {
  int changed = 0;     // pixels with a channel moved by more than 2 of 255
  double mean = 0;     // levels of 255, over every channel
};

Difference Compare(const dw::Image2D& a, const dw::Image2D& b) {
  Difference d;
  double sum = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int v = std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
      worst = std::max(worst, v);
      sum += v;
    }
    if (worst > 2) ++d.changed;
  }
  d.mean = sum / static_cast<double>(std::max<size_t>(a.rgba.size() / 4 * 3, 1));
  return d;
}

void Render(benchmark::State& state, const View& view, bool wait) {
  std::string error;
  auto context = dw::OffscreenContext::Create(kWidth, kHeight, &error);
  if (!context) return state.SkipWithError(("no GL context: " + error).c_str());
  auto renderer = dw::CreateGlRenderer();
  if (!renderer) return state.SkipWithError("GL renderer could not start");
  {
    dwbench::HotelNight hotel(0, view.night ? 5.0f : 0.0f, view.night ? 1.5f : 3.0f, false, view.night);
    if (!hotel.Ready()) return state.SkipWithError(hotel.Error().c_str());
    dw::Scene& scene = *hotel.GetScene();
    dw::Camera* camera = dw::Camera::Main();
    if (!camera) return state.SkipWithError("no main camera");
    camera->GetTransform().SetPositionAndRotation(view.eye, dw::QuatFromEulerDegrees(view.look));
    scene.System<dw::StaticBatches>().mode = state.range(0) != 0 ? dw::StaticBatches::Mode::On : dw::StaticBatches::Mode::Off;
    auto& sight = scene.System<dw::SightZones>();
    if (sight.Empty()) return state.SkipWithError("the hotel set up no sight zones");
    dw::DrawList2D ui;
    scene.System<dw::UiSystem>().BuildDrawList(kWidth, kHeight, ui);
    dw::Image2D frame, reference;
    context->MakeCurrent();
    sight.enabled = false;
    renderer->SetInstancing(false);
    renderer->RenderFrame(scene, ui, kWidth, kHeight);  // the first frame uploads meshes and textures
    renderer->ReadFrame(reference);
    sight.enabled = state.range(1) != 0;
    // DW_CORRIDOR_LIGHTS_THROUGH=1: only pieces are hidden, lights shine through walls as before.
    sight.hideLights = std::getenv("DW_CORRIDOR_LIGHTS_THROUGH") == nullptr;
    renderer->SetInstancing(state.range(2) != 0);
    renderer->RenderFrame(scene, ui, kWidth, kHeight);
    renderer->ReadFrame(frame);
    const Difference d = Compare(frame, reference);
    if (const char* png = std::getenv(view.pngVariable)) renderer->SavePng(png);
    for (auto _ : state) {
      renderer->RenderFrame(scene, ui, kWidth, kHeight);
      if (wait) renderer->ReadFrame(frame);
    }
    const std::string kind = std::string(context->Kind()) + (std::getenv("GALLIUM_NOOP") ? " noop" : "");
    Report(state, *renderer, kind.c_str());
    state.counters["changedPixels"] = d.changed;
    state.counters["meanDiff"] = d.mean;
  }
  context->MakeCurrent();
  renderer.reset();
}

void BM_HotelCorridorFrame(benchmark::State& state) { Render(state, kCorridor, true); }
void BM_HotelCorridorSubmit(benchmark::State& state) { Render(state, kCorridor, false); }
void BM_HotelLobbyFrame(benchmark::State& state) { Render(state, kLobby, true); }
void BM_HotelLobbySubmit(benchmark::State& state) { Render(state, kLobby, false); }

void Arguments(benchmark::internal::Benchmark* b) {
  b->ArgNames({"batched", "hiding", "instanced"})->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Repetitions(5)->ReportAggregatesOnly(true);
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_HotelCorridorFrame)->Apply(Arguments)->UseRealTime();
BENCHMARK(BM_HotelCorridorSubmit)->Apply(Arguments);
BENCHMARK(BM_HotelLobbyFrame)->Apply(Arguments)->UseRealTime();
BENCHMARK(BM_HotelLobbySubmit)->Apply(Arguments);

}  // namespace
