// Heap allocations per frame of the night level once warmed up (5 s of game time), through the
// engine and through the raw libraries. Every operator new in this binary is counted.
// DW_ALLOC_SITES=1 also prints the call stacks of the allocations made in measured frames
// (addresses as binary(+offset); resolve with addr2line -Cfe <binary> <offset>).
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/engine/night_level.h"
#include "bench/support/alloc_counter.h"
#include "bench/engine/raw_world.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"


namespace {

constexpr int kWarmFrames = 300;
constexpr int kMeasuredFrames = 600;

// Runs `frame` for the warm-up, then reports new-calls and bytes per frame over 10 s of frames.
template <class World>
void CountFrames(benchmark::State& state, World& world, const char* title) {
  for (int i = 0; i < kWarmFrames; ++i) world.Frame();
  static const bool sites = std::getenv("DW_ALLOC_SITES") != nullptr;
  dwbench::RecordAllocSites(sites);
  long long allocs = 0, bytes = 0, frames = 0;
  for (auto _ : state) {
    const long long a0 = dwbench::AllocCount(), b0 = dwbench::AllocBytes();
    for (int i = 0; i < kMeasuredFrames; ++i) world.Frame();
    allocs += dwbench::AllocCount() - a0;
    bytes += dwbench::AllocBytes() - b0;
    frames += kMeasuredFrames;
  }
  dwbench::RecordAllocSites(false);
  if (sites) dwbench::PrintAllocSites(title, frames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
  state.counters["agents"] = world.ActiveAgents();
}

void BM_AllocsPerFrameEngine(benchmark::State& state) {
  dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  dwbench::NightScene night(static_cast<int>(state.range(0)));
  if (!night.Ready()) return state.SkipWithError("navmesh build failed");
  CountFrames(state, night, "engine");
}

// What a furnished night level adds to the bare hall: a room trigger the player and some walkers
// stand in (sunk into the floor slab), an inactive object whose component waits to start, and an
// object waiting for a delayed destroy.
class Dormant : public dw::Component {};

void Furnish(dw::Scene& scene) {
  dw::SceneObject* room = scene.CreateObject("RoomTrigger");
  room->GetTransform().SetPosition({1.5f, 0, -1.5f});
  auto* box = room->AddComponent<dw::BoxCollider>();
  box->isTrigger = true;
  box->center = {0, 0.9f, 0};
  box->size = {12, 2, 12};
  dw::SceneObject* hidden = scene.CreateObject("Hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Dormant>();
  scene.Destroy(scene.CreateObject("Doomed"), 1e6f);
}

void BM_AllocsPerFrameEngineFurnished(benchmark::State& state) {
  dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  dwbench::NightScene night(static_cast<int>(state.range(0)));
  if (!night.Ready()) return state.SkipWithError("navmesh build failed");
  Furnish(night.GetScene());
  CountFrames(state, night, "engine, furnished");
}

void BM_AllocsPerFrameRaw(benchmark::State& state) {
  dwbench::RawWorld raw(static_cast<int>(state.range(0)));
  if (!raw.Ready()) return state.SkipWithError("navmesh build failed");
  CountFrames(state, raw, "raw");
}

BENCHMARK(BM_AllocsPerFrameEngine)->Arg(0)->Arg(10)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocsPerFrameEngineFurnished)->Arg(10)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocsPerFrameRaw)->Arg(10)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
