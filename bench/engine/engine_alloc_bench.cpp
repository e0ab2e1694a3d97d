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

#include "bench/engine/night_level.h"
#include "bench/engine/raw_world.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"

namespace {
std::atomic<long long> g_allocs{0};
std::atomic<long long> g_bytes{0};

// Allocation sites seen while g_recordSites is on: a fixed table, so recording allocates nothing.
constexpr int kSiteDepth = 10;
constexpr int kSiteSlots = 1024;
struct Site {
  void* frames[kSiteDepth];
  int depth;
  long long count;
  long long bytes;
};
Site g_sites[kSiteSlots];
std::atomic<bool> g_recordSites{false};
thread_local bool t_inRecord = false;

long long g_unrecorded = 0;  // allocations past a full table

// Sites are keyed on the innermost kSiteKey callers (deeper frames vary with the broadphase walk);
// the first stack seen for a key is the one printed.
constexpr int kSiteKey = 4;

void RecordSite(std::size_t size) {
  if (t_inRecord) return;
  t_inRecord = true;
  void* frames[kSiteDepth + 1];
  const int n = backtrace(frames, kSiteDepth + 1);
  // Drop the frame inside operator new itself.
  const int skip = std::min(n, 1);
  const int key = std::min(n - skip, kSiteKey);
  std::size_t hash = 1469598103934665603ull;
  for (int i = 0; i < key; ++i) hash = (hash ^ reinterpret_cast<std::size_t>(frames[skip + i])) * 1099511628211ull;
  bool stored = false;
  for (int probe = 0; probe < kSiteSlots && !stored; ++probe) {
    Site& site = g_sites[(hash + static_cast<std::size_t>(probe)) % kSiteSlots];
    const bool same = std::min(site.depth, kSiteKey) == key && std::equal(frames + skip, frames + skip + key, site.frames);
    if (site.count == 0 || same) {
      if (site.count == 0) {
        std::copy(frames + skip, frames + n, site.frames);
        site.depth = n - skip;
      }
      ++site.count;
      site.bytes += static_cast<long long>(size);
      stored = true;
    }
  }
  if (!stored) ++g_unrecorded;
  t_inRecord = false;
}

void PrintSites(const char* title, long long frames) {
  std::fprintf(stderr, "\n=== allocation sites: %s ===\n", title);
  for (;;) {
    Site* top = nullptr;
    for (Site& s : g_sites)
      if (s.count > 0 && (!top || s.count > top->count)) top = &s;
    if (!top) break;
    std::fprintf(stderr, "--- %.3f per frame, %lld bytes total\n", static_cast<double>(top->count) / static_cast<double>(frames),
                 top->bytes);
    backtrace_symbols_fd(top->frames, top->depth, STDERR_FILENO);
    top->count = 0;
    top->depth = 0;
    top->bytes = 0;
  }
  if (g_unrecorded > 0) std::fprintf(stderr, "--- %lld allocations past a full site table\n", g_unrecorded);
  g_unrecorded = 0;
}

void* Counted(std::size_t size) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (g_recordSites.load(std::memory_order_relaxed)) RecordSite(size);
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
void CountFrames(benchmark::State& state, World& world, const char* title) {
  for (int i = 0; i < kWarmFrames; ++i) world.Frame();
  static const bool sites = std::getenv("DW_ALLOC_SITES") != nullptr;
  {
    // backtrace() loads its unwinder on first use; do that outside the measured frames.
    void* warm[1];
    backtrace(warm, 1);
  }
  g_recordSites = sites;
  long long allocs = 0, bytes = 0, frames = 0;
  for (auto _ : state) {
    const long long a0 = g_allocs.load(), b0 = g_bytes.load();
    for (int i = 0; i < kMeasuredFrames; ++i) world.Frame();
    allocs += g_allocs.load() - a0;
    bytes += g_bytes.load() - b0;
    frames += kMeasuredFrames;
  }
  g_recordSites = false;
  if (sites) PrintSites(title, frames);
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
