// Load of the hotel "Game" scene as the frame loop does it: the scene file with every template
// it places, the navmesh (its bake checked against the scene's static colliders), and the first
// frame. Arg 1 drops the resource caches first (templates, meshes, materials read again), as
// after a process start; arg 0 loads with the caches the previous load filled.
// Counters split the time: scene_ms (FrameLoop::LoadScene), navmesh_ms (the navmesh made on its
// first use, here asked for right after the load) and first_frame_ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/hotel/hotel_night.h"
#include "engine/navigation/navigation_system.h"
#include "engine/object/scene.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "game/flow/hotel/HotelZones.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void BM_HotelLoadGame(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  dwbench::PrepareHotelProcess();
  dw::PlatformOptions platform;
  platform.headless = true;
  auto hooks = dw::PlatformHooks::Create(platform);
  double scene = 0, first = 0;
  int baked = 0;
  long long n = 0;
  for (auto _ : state) {
    dwbench::PrepareHotelProcess();
    if (cold) dw::Resources::ClearCache();
    auto loop = std::make_unique<dw::FrameLoop>(dw::LoopOptions{.startScene = "Game"});
    loop->SetHooks(hooks.get());
    const auto t0 = Clock::now();
    if (!loop->LoadScene("Game")) return state.SkipWithError("scene Game did not load");
    // The scene load makes the level's navmesh (from its bake) too.
    const auto t1 = Clock::now();
    const dw::NavigationSystem* nav = loop->ActiveScene()->FindSystem<dw::NavigationSystem>();
    if (!nav || !nav->Ready()) return state.SkipWithError("no navmesh for Game");
    loop->RunFrame(dwbench::HotelNight::kFrame);
    const auto t2 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    scene += Ms(t0, t1);
    first += Ms(t1, t2);
    baked = nav->LastSource() == dw::NavigationSystem::Source::Baked;
    ++n;
    loop.reset();  // teardown is not part of the load
  }
  const double count = static_cast<double>(n ? n : 1);
  state.counters["scene_and_navmesh_ms"] = scene / count;
  state.counters["first_frame_ms"] = first / count;
  state.counters["navmesh_from_bake"] = baked;
}
BENCHMARK(BM_HotelLoadGame)
    ->Arg(1)->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The night's start as the start zone brings it (StartNight: the murderer placed, day objects
// off, doors shut) and the frame after it, where the murderer's agent joins the crowd.
void BM_HotelNightStart(benchmark::State& state) {
  dwbench::PrepareHotelProcess();
  dw::PlatformOptions platform;
  platform.headless = true;
  auto hooks = dw::PlatformHooks::Create(platform);
  int baked = 0;
  for (auto _ : state) {
    dwbench::PrepareHotelProcess();
    auto loop = std::make_unique<dw::FrameLoop>(dw::LoopOptions{.startScene = "Game"});
    loop->SetHooks(hooks.get());
    if (!loop->LoadScene("Game")) return state.SkipWithError("scene Game did not load");
    dw::Scene& scene = *loop->ActiveScene();
    for (int i = 0; i < 90; ++i) loop->RunFrame(dwbench::HotelNight::kFrame);
    auto* zone = scene.FindObjectOfType<duskwell::DuskwellStartGame>();
    if (!zone) return state.SkipWithError("no start zone in Game");
    const auto t0 = Clock::now();
    zone->StartNight();
    loop->RunFrame(dwbench::HotelNight::kFrame);
    const auto t1 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    auto* nav = scene.FindSystem<dw::NavigationSystem>();
    baked = nav && nav->LastSource() == dw::NavigationSystem::Source::Baked;
    loop.reset();
  }
  state.counters["navmesh_from_bake"] = baked;
}
BENCHMARK(BM_HotelNightStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
