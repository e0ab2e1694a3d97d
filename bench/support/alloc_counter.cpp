// Counts every operator new of the binary it is linked into, and optionally records where the
// allocations come from. Only the allocation benchmarks link it: it replaces the global operator new.
#include "bench/support/alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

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

void PrintSitesImpl(const char* title, long long frames) {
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

void* CountedNoThrow(std::size_t size) noexcept {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (g_recordSites.load(std::memory_order_relaxed)) RecordSite(size);
  g_bytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}

void* Counted(std::size_t size) {
  if (void* p = CountedNoThrow(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Counted(size); }
void* operator new[](std::size_t size) { return Counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedNoThrow(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace dwbench {
long long AllocCount() { return g_allocs.load(); }
long long AllocBytes() { return g_bytes.load(); }
void RecordAllocSites(bool on) {
  // backtrace() loads its unwinder on first use: do that before any frame is counted.
  static const bool warmed = [] {
    void* warm[1];
    backtrace(warm, 1);
    return true;
  }();
  (void)warmed;
  g_recordSites = on;
}
void PrintAllocSites(const char* title, long long frames) { PrintSitesImpl(title, frames); }
}  // namespace dwbench
