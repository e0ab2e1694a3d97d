#!/usr/bin/env bash
# Soak run: plays N headless games in a row with one save folder under the address sanitizer,
# and fails when a run crashes, reports a leak or sanitizer error, or peak memory grows from game
# to game.
#
#   tools/soak.sh [-n GAMES] [-t SECONDS] [-b BUILD_DIR] [-g GROWTH_KB] [-- GAME ARGS...]
#
# GAME ARGS default to "--headless --scene Lobby --autoplay" (one night from the lobby to the
# win screen); other runs, e.g.
#   tools/soak.sh -n 5 -- --headless --scene EngineCheck --seconds 20
# With --autoplay in the arguments a run also fails unless the bot printed its result line.
# -t stops starting new runs once SECONDS of wall time have passed (an ASan game is slow).
# The build folder is configured with -DDW_SANITIZE=ON and built when the game is missing.
# Leak reports use tools/lsan.supp unless LSAN_OPTIONS is set.
# Peak RSS per run comes from /usr/bin/time -v. Growth is measured from the second run on (the
# first fills caches the save folder keeps) and must stay within GROWTH_KB (default 8192).
set -euo pipefail
cd "$(dirname "$0")/.."

games=30
budget=0
build=build-asan
growth_kb=8192
while [ $# -gt 0 ]; do
  case "$1" in
    -n) games=$2; shift 2 ;;
    -t) budget=$2; shift 2 ;;
    -b) build=$2; shift 2 ;;
    -g) growth_kb=$2; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--headless --scene Lobby --autoplay)
autoplay=0
for a in "${args[@]}"; do [ "$a" = --autoplay ] && autoplay=1; done

game="$build/app/game/duskwell"
if [ ! -x "$game" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDW_SANITIZE=ON -DDW_BUILD_BENCH=OFF -DDW_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target duskwell
fi
[ -x /usr/bin/time ] || { echo "soak: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d /tmp/dw_soak.XXXXXX)
saves="$work/saves"
mkdir -p "$saves"
echo "soak: $games runs of: $game ${args[*]} --save-dir $saves (logs in $work)"

lsan=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp}
declare -a peaks
failed=0
start=$SECONDS
ran=0
for ((i = 1; i <= games; ++i)); do
  if [ "$budget" -gt 0 ] && [ $((SECONDS - start)) -ge "$budget" ]; then
    echo "soak: time budget of $budget s used after $ran runs"
    break
  fi
  log="$work/run$i.log"
  t0=$SECONDS
  set +e
  LSAN_OPTIONS=$lsan ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    /usr/bin/time -v -o "$work/time$i.txt" "$game" "${args[@]}" --save-dir "$saves" >"$log" 2>&1
  code=$?
  set -e
  ran=$i
  peak=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time$i.txt")
  peaks+=("${peak:-0}")
  status=ok
  if [ "$code" -ne 0 ]; then status="exit $code"; failed=1; fi
  if grep -qE "LeakSanitizer|AddressSanitizer|runtime error:" "$log"; then status="sanitizer report"; failed=1; fi
  result=$(grep -m 1 -E "^autoplay: (result=|gave up)" "$log" || true)
  if [ "$autoplay" -eq 1 ] && [ "$status" = ok ] && [[ "$result" != "autoplay: result="* ]]; then
    status="no autoplay result${result:+ ($result)}"
    failed=1
  fi
  echo "run $i: peak ${peak:-?} kB, $((SECONDS - t0)) s, $status${result:+, ${result#autoplay: }}"
  if [ "$status" != ok ]; then grep -m 20 -E "ERROR|SUMMARY|runtime error|Direct leak" "$log" || tail -n 20 "$log"; fi
done

if [ "$ran" -ge 3 ]; then
  base=${peaks[1]}
  last=${peaks[$((ran - 1))]}
  max=$base
  for p in "${peaks[@]:1}"; do [ "$p" -gt "$max" ] && max=$p; done
  echo "peak RSS: run 2 $base kB, last $last kB, highest after run 1 $max kB (allowed growth $growth_kb kB)"
  if [ $((last - base)) -gt "$growth_kb" ]; then
    echo "soak: memory grew by $((last - base)) kB from run 2 to run $ran" >&2
    failed=1
  fi
fi
if [ "$failed" -ne 0 ]; then
  echo "soak: FAILED (logs in $work)" >&2
  exit 1
fi
echo "soak: passed"
rm -rf "$work"
