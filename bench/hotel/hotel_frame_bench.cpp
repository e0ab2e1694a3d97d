// One 60 Hz frame of the hotel "Game" scene at night, headless, through FrameLoop::RunFrame:
// every component of the scene, the night's murderer, 50 Hz physics steps, the crowd, rays and
// events, after 5 s of night. The argument is the number of extra characters walking between
// the scene's patrol points (crowd agent, capsule collider, one 8 m ray a frame).
#include <benchmark/benchmark.h>

#include "bench/hotel/hotel_night.h"

namespace {

void NightFrames(benchmark::State& state, bool agentsOnly) {
  const int walkers = static_cast<int>(state.range(0));
  dwbench::HotelNight night(walkers, 5, 1.5f, agentsOnly);
  if (!night.Ready()) return state.SkipWithError(night.Error().c_str());
  const long long arrivals0 = night.WalkerArrivals();
  long long frames = 0;
  for (auto _ : state) {
    night.Frame();
    ++frames;
  }
  if (!night.StillInGame()) return state.SkipWithError("the night ended while measured");
  state.counters["walkers_on_navmesh"] = night.WalkersOnNavMesh();
  state.counters["arrivals_per_s"] =
      static_cast<double>(night.WalkerArrivals() - arrivals0) / (static_cast<double>(frames) / 60.0);
  state.counters["lives_lost"] = night.LivesLost();
  state.counters["murderer_state"] = night.MurdererState();
  state.counters["navmesh_from_bake"] = night.NavMeshFromBake();
}
void BM_HotelNightFrame(benchmark::State& state) { NightFrames(state, false); }
// The same walkers with their crowd agent only: no capsule, no ray.
void BM_HotelNightFrameAgentsOnly(benchmark::State& state) { NightFrames(state, true); }

BENCHMARK(BM_HotelNightFrame)
    ->Arg(0)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HotelNightFrameAgentsOnly)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
