#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite.
# DW_SANITIZE=1 runs it again in an address + undefined-behaviour sanitizer build.
# DW_CMAKE_ARGS adds configure arguments to both builds (CI: -DDW_DEBUG_INFO=lines).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
source tools/compiler-cache.sh
read -r -a extra_args <<< "${DW_CMAKE_ARGS:-}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${DW_CACHE_ARGS[@]}" "${extra_args[@]}" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
if [ "${DW_SANITIZE:-0}" = "1" ]; then
  # Compiled a few sources per translation unit: about half the work. The build above compiles
  # every source on its own (unless DW_CMAKE_ARGS asks otherwise, as CI does), so a missing
  # include shows there.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDW_SANITIZE=ON -DDW_BUILD_BENCH=OFF \
    -DCMAKE_UNITY_BUILD=ON "${DW_CACHE_ARGS[@]}" "${extra_args[@]}" >/dev/null
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
fi
