#pragma once
// An invariant of a fuzz case; aborts with the failing condition so the fuzzer keeps the input
// (and a replaying test fails loudly).
#include <cstdio>
#include <cstdlib>

#define DW_FUZZ_CHECK(cond)                                                        \
  do {                                                                             \
    if (!(cond)) {                                                                 \
      std::fprintf(stderr, "%s:%d: fuzz invariant failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                \
    }                                                                              \
  } while (0)
