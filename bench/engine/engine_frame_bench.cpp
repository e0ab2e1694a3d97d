// One 60 Hz frame of the night level per walking-character count, through the engine and through
// raw Bullet + Detour calls. The ratio of the two medians is the engine's overhead.
#include <benchmark/benchmark.h>

#include "bench/engine/night_level.h"
#include "bench/engine/raw_world.h"
#include "engine/core/log.h"

namespace {

constexpr int kWarmFrames = 120;  // paths planned, crowd spread out

void Quiet() { dw::SetLogSink([](dw::LogLevel, std::string_view) {}); }

void BM_NightFrameEngine(benchmark::State& state) {
  Quiet();
  dwbench::NightScene night(static_cast<int>(state.range(0)));
  if (!night.Ready()) {
    state.SkipWithError("navmesh build failed");
    return;
  }
  for (int i = 0; i < kWarmFrames; ++i) night.Frame();
  for (auto _ : state) night.Frame();
  state.counters["agents"] = night.ActiveAgents();
}

void BM_NightFrameRaw(benchmark::State& state) {
  Quiet();
  dwbench::RawWorld raw(static_cast<int>(state.range(0)));
  if (!raw.Ready()) {
    state.SkipWithError("navmesh build failed");
    return;
  }
  for (int i = 0; i < kWarmFrames; ++i) raw.Frame();
  for (auto _ : state) raw.Frame();
  state.counters["agents"] = raw.ActiveAgents();
}

void Counts(benchmark::internal::Benchmark* b) {
  for (int n : {1, 10, 50, 200, 500}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(0.5);
}

BENCHMARK(BM_NightFrameEngine)->Apply(Counts);
BENCHMARK(BM_NightFrameRaw)->Apply(Counts);

}  // namespace
