#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
source tools/compiler-cache.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${DW_CACHE_ARGS[@]}" >/dev/null
cmake --build build -j "$(nproc)" --target duskwell
exec ./build/app/game/duskwell "$@"
