#!/usr/bin/env bash
# Plays the game as a desktop player would, with real X11 mouse and key events, from the consent
# screen through the lobby and the difficulty screen into a night, opening and closing windows on
# the way, and leaves screenshots and the run trace in OUT (default /tmp/duskwell-play).
#   xvfb-run -a -s "-screen 0 1280x720x24" tools/playdesktop/night.sh [OUT]
# Needs xdotool, xwd (x11-apps) and netpbm. Check the "cursor" lines of OUT/trace.log: captured
# whenever no window is open, free whenever one is.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
OUT=${1:-/tmp/duskwell-play}
GAME=${GAME:-$ROOT/build/app/game/duskwell}
mkdir -p "$OUT"; rm -rf "$OUT/save"; mkdir -p "$OUT/save"
python3 "$HERE/cursor.py" "$OUT/arrow.ppm" "$OUT/arrow.pgm"

shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$OUT/$1.png"; }
# xwd leaves the pointer out: draw it in where X reports it, for pictures where it is shown.
shotcursor() {
  eval "$(xdotool getmouselocation --shell)"
  xwd -root -silent | xwdtopnm 2>/dev/null > "$OUT/tmp.pnm"
  pnmcomp -alpha "$OUT/arrow.pgm" -xoff "$X" -yoff "$Y" "$OUT/arrow.ppm" "$OUT/tmp.pnm" | pnmtopng > "$OUT/$1.png"
}
click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.3; }
key() { xdotool key "$1"; sleep 0.4; }

"$GAME" --save-dir "$OUT/save" --trace > "$OUT/trace.log" 2>&1 &
G=$!
trap 'kill $G 2>/dev/null || true' EXIT
sleep 3
click 470 560                       # consent: Yes
sleep 2.4; shot main-first-second
sleep 5.1; click 640 330            # Play
sleep 4.5
xdotool mousemove 132 560; sleep 0.5; shotcursor lobby-portrait
key Escape; click 793 493           # settings, Return to Game: the list keeps the pointer
click 640 200; click 132 555        # a click on the view, then the first portrait
sleep 4
click 640 240; sleep 0.4; shotcursor difficulty-list-open
click 640 353; click 640 487        # Normal, Play
sleep 5
click 640 300
key b; shotcursor backpack
key b; click 640 300
key b; key Escape                   # closes the backpack, opens nothing
key Escape; key b; key Escape       # settings; B does nothing over them; closed
key o; key o
for i in 1 2 3 4; do xdotool mousemove_relative -- -17 0; sleep 0.05; done
xdotool keydown w; sleep 3.2; xdotool keyup w    # into the start zone: night falls
sleep 1.5
key b; key b; click 640 300
sleep 0.5; shot night
grep -E " (scene|cursor) " "$OUT/trace.log" || true
