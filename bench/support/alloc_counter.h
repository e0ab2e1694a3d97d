#pragma once
// Allocation counting for the allocation benchmarks (bench/support/alloc_counter.cpp replaces the
// global operator new of the binary that links it).
namespace dwbench {

[[nodiscard]] long long AllocCount();  // operator new calls so far
[[nodiscard]] long long AllocBytes();  // bytes asked for so far
// While on, each allocation's call stack is recorded in a fixed table (recording allocates nothing).
void RecordAllocSites(bool on);
// Prints the recorded sites, most frequent first, per frame of `frames`, and clears them.
// Addresses print as binary(+offset); resolve with addr2line -Cfe <binary> <offset>.
void PrintAllocSites(const char* title, long long frames);

}  // namespace dwbench
