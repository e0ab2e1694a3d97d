#!/usr/bin/env bash
# Plays the controls as a player meets them, with real X11 key and mouse events: walks, opens the
# settings and the controls window (the arrow keys framing a button as a pad's d-pad does), moves Jump to J, switches fullscreen with F11, then starts
# the game again and shows that the binding stayed. Screenshots, the logs and the settings file
# go to OUT. (Xvfb keeps its US keymap whatever setxkbmap says, so other layouts are left to
# tests/game/desktop/gamepad_play_test.cpp, which sends the events SDL makes for them.)
#   xvfb-run -a -s "-screen 0 1280x720x24" tools/playdesktop/controls.sh [OUT]
# Needs xdotool, xwd (x11-apps) and netpbm.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
OUT=${1:-/tmp/duskwell-controls}
GAME=${GAME:-$ROOT/build/app/game/duskwell}
mkdir -p "$OUT"; rm -rf "$OUT/save" "$OUT/settings.json"*; mkdir -p "$OUT/save"

shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$OUT/$1.png"; }
click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.4; }
key() { xdotool key "$1"; sleep 0.5; }
# Canvas units (1920 x 1080 reference, origin at the centre, y up) to pixels of a 1280 x 720 window.
at() { echo $((640 + $1 * 2 / 3)) $((360 - $2 * 2 / 3)); }
run() {
  "$GAME" --scene Game --save-dir "$OUT/save" --settings "$OUT/settings.json" --trace > "$OUT/$1.log" 2>&1 &
  G=$!
  sleep 7
  click 640 300                     # into the view: the pointer is captured
}
stop() { kill "$G"; wait "$G" 2>/dev/null || true; }
trap 'kill $G 2>/dev/null || true' EXIT

run first
sleep 5                            # the night's opening hands the controls over
shot walk-before
xdotool keydown w; sleep 2; xdotool keyup w
sleep 0.3; shot walk-after
key Escape; shot settings
key Down; key Down; shot settings-focus      # the arrow keys move the frame a gamepad's d-pad moves
click $(at 0 -110); shot bindings              # Controls
click $(at 40 114); shot bindings-waiting      # the Jump row's key: waits
key j; shot bindings-jump-on-j
key F11; sleep 1; shot fullscreen
stop
echo "--- settings file after the first run"; cat "$OUT/settings.json"

run second
key Escape; click $(at 0 -110); shot bindings-after-restart
stop
grep -E "settings|gamepad" "$OUT/first.log" "$OUT/second.log" || true
