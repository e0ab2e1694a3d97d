// Heap allocations per frame of a steady night in the hotel "Game" scene: after 5 s of night the
// next 600 frames (10 s) are counted; every operator new in this binary goes through the counter.
// The argument is the number of extra walkers, as in bench_hotel_frame.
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

#include "bench/hotel/hotel_night.h"

namespace {
std::atomic<long long> g_allocs{0};
std::atomic<long long> g_bytes{0};
std::atomic<bool> g_recordSites{false};
thread_local bool t_inRecord = false;

// A fixed table keyed on the innermost callers, so recording allocates nothing.
constexpr int kDepth = 12;
constexpr int kKey = 6;
constexpr int kSlots = 2048;
struct Site {
  void* frames[kDepth];
  int depth;
  long long count;
};
Site g_sites[kSlots];

void RecordSite() {
  if (t_inRecord) return;
  t_inRecord = true;
  void* frames[kDepth + 2];
  const int n = backtrace(frames, kDepth + 2);
  const int skip = std::min(n, 2);  // operator new and the counter
  const int key = std::min(n - skip, kKey);
  std::size_t hash = 1469598103934665603ull;
  for (int i = 0; i < key; ++i) hash = (hash ^ reinterpret_cast<std::size_t>(frames[skip + i])) * 1099511628211ull;
  for (int probe = 0; probe < kSlots; ++probe) {
    Site& s = g_sites[(hash + static_cast<std::size_t>(probe)) % kSlots];
    if (s.count == 0) {
      s.depth = std::min(n - skip, kDepth);
      std::copy(frames + skip, frames + skip + s.depth, s.frames);
    } else if (std::min(s.depth, kKey) != key || !std::equal(frames + skip, frames + skip + key, s.frames)) {
      continue;
    }
    ++s.count;
    break;
  }
  t_inRecord = false;
}

void PrintSites(long long frames) {
  for (int shown = 0; shown < 25; ++shown) {
    Site* top = nullptr;
    for (Site& s : g_sites)
      if (s.count > 0 && (!top || s.count > top->count)) top = &s;
    if (!top) break;
    std::fprintf(stderr, "--- %.3f per frame\n", static_cast<double>(top->count) / static_cast<double>(frames));
    backtrace_symbols_fd(top->frames, top->depth, STDERR_FILENO);
    top->count = 0;
  }
  for (Site& s : g_sites) s.count = 0;
}

void* Counted(std::size_t size) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
  if (g_recordSites.load(std::memory_order_relaxed)) RecordSite();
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

constexpr int kMeasuredFrames = 600;

void BM_HotelNightAllocs(benchmark::State& state) {
  dwbench::HotelNight night(static_cast<int>(state.range(0)));
  if (!night.Ready()) return state.SkipWithError(night.Error().c_str());
  static const bool sites = std::getenv("DW_ALLOC_SITES") != nullptr;
  {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder outside the counted frames
  }
  g_recordSites = sites;
  long long allocs = 0, bytes = 0, frames = 0;
  for (auto _ : state) {
    const long long a0 = g_allocs.load(), b0 = g_bytes.load();
    for (int i = 0; i < kMeasuredFrames; ++i) night.Frame();
    allocs += g_allocs.load() - a0;
    bytes += g_bytes.load() - b0;
    frames += kMeasuredFrames;
  }
  g_recordSites = false;
  if (sites) {
    std::fprintf(stderr, "\n=== allocation sites, %lld walkers ===\n", static_cast<long long>(state.range(0)));
    PrintSites(frames);
  }
  if (!night.StillInGame()) return state.SkipWithError("the night ended while counted");
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
  state.counters["lives_lost"] = night.LivesLost();
}
BENCHMARK(BM_HotelNightAllocs)->Arg(0)->Arg(10)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
