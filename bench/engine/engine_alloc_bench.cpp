// Heap allocations per frame of the night level once warmed up (5 s of game time), through the
// engine and through the raw libraries. Every operator new in this binary is counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/engine/night_level.h"
#include "bench/engine/raw_world.h"
#include "engine/core/log.h"

namespace {
std::atomic<long long> g_allocs{0};
std::atomic<long long> g_bytes{0};

void* Counted(std::size_t size) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Counted(size); }
void* operator new[](std::size_t size) { return Counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kWarmFrames = 300;
constexpr int kMeasuredFrames = 600;

// Runs `frame` for the warm-up, then reports new-calls and bytes per frame over 10 s of frames.
template <class World>
void CountFrames(benchmark::State& state, World& world) {
  for (int i = 0; i < kWarmFrames; ++i) world.Frame();
  long long allocs = 0, bytes = 0, frames = 0;
  for (auto _ : state) {
    const long long a0 = g_allocs.load(), b0 = g_bytes.load();
    for (int i = 0; i < kMeasuredFrames; ++i) world.Frame();
    allocs += g_allocs.load() - a0;
    bytes += g_bytes.load() - b0;
    frames += kMeasuredFrames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
  state.counters["agents"] = world.ActiveAgents();
}

void BM_AllocsPerFrameEngine(benchmark::State& state) {
  dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  dwbench::NightScene night(static_cast<int>(state.range(0)));
  if (!night.Ready()) return state.SkipWithError("navmesh build failed");
  CountFrames(state, night);
}

void BM_AllocsPerFrameRaw(benchmark::State& state) {
  dwbench::RawWorld raw(static_cast<int>(state.range(0)));
  if (!raw.Ready()) return state.SkipWithError("navmesh build failed");
  CountFrames(state, raw);
}

BENCHMARK(BM_AllocsPerFrameEngine)->Arg(0)->Arg(10)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocsPerFrameRaw)->Arg(10)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
