// Heap allocations per frame of a steady night in the hotel "Game" scene: after some seconds of
// night the next 600 frames (10 s) are counted; every operator new in this binary goes through the
// counter. Arguments: extra walkers (as in bench_hotel_frame), seconds of night before counting
// (after 5 s the night's one-time work, e.g. the murderer's first path, still falls in the count).
// DW_ALLOC_SITES=1 prints the innermost callers of each counted allocation, most frequent
// first (addresses as binary(+offset); resolve with addr2line -Cfe <binary> <offset>).
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/hotel/hotel_night.h"
#include "bench/support/alloc_counter.h"


namespace {

constexpr int kMeasuredFrames = 600;

void BM_HotelNightAllocs(benchmark::State& state) {
  dwbench::HotelNight night(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
  if (!night.Ready()) return state.SkipWithError(night.Error().c_str());
  static const bool sites = std::getenv("DW_ALLOC_SITES") != nullptr;
  dwbench::RecordAllocSites(sites);
  long long allocs = 0, bytes = 0, frames = 0;
  for (auto _ : state) {
    const long long a0 = dwbench::AllocCount(), b0 = dwbench::AllocBytes();
    for (int i = 0; i < kMeasuredFrames; ++i) night.Frame();
    allocs += dwbench::AllocCount() - a0;
    bytes += dwbench::AllocBytes() - b0;
    frames += kMeasuredFrames;
  }
  dwbench::RecordAllocSites(false);
  if (sites) dwbench::PrintAllocSites(("hotel night, " + std::to_string(state.range(0)) + " walkers").c_str(), frames);
  if (!night.StillInGame()) return state.SkipWithError("the night ended while counted");
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
  state.counters["lives_lost"] = night.LivesLost();
}
BENCHMARK(BM_HotelNightAllocs)
    ->Args({0, 5})
    ->Args({0, 30})
    ->Args({10, 30})
    ->Args({200, 30})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
