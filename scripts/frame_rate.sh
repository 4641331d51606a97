#!/usr/bin/env bash
# Prints the program's frame rate with pacing on, full screen and in a window.
#   scripts/frame_rate.sh [seconds] [build-dir]
# runs it headless, measured over the given seconds (10 by default) of rendered frames
# taken between two captured frames, so start-up is not counted, and says how far the two
# rates differ.
#   scripts/frame_rate.sh --shown [build-dir]
# shows the window as a player sees it: the boot's first 1500 frames, the rate taken from
# the frame-times clock over frames 600-1500, in full screen and at WINDOW SIZE 480 x 640
# and 720 x 960.
# The program runs on a copy of the build's Data folder with a settings file of each
# display mode. Uses Xvfb when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${FRAME_RATE_UNDER_XVFB:-}" ] && command -v xvfb-run >/dev/null; then
  exec env FRAME_RATE_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
shown=
if [ "${1:-}" = --shown ]; then
  shown=1
  shift
  build=${1:-build}
else
  seconds=${1:-10}
  build=${2:-build}
fi
for f in "$build/bin/vel3" "$build/tools/datakit/datakit" "$build/Data"; do
  [ -e "$f" ] || { echo "frame_rate: $f is missing: build first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/run" "$work/shots"
cp "$build/bin/vel3" "$work/bin/"

# A fresh Data folder whose settings choose WINDOW SIZE $1 (0 full screen).
fresh_data() {
  rm -rf "$work/Data" "$work/shots"/* "$work/times"
  cp -r "$build/Data" "$work/Data"
  "$build/tools/datakit/datakit" settings "$work/Data/VEL3.dat" --window-size "$1"
}

# Frames per second of one headless run with WINDOW SIZE $1.
measure() {
  fresh_data "$1"
  XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy VREK_HEADLESS=1 VREK_FRAMES="$last" \
    VREK_CAPTURE="$first,$last" VREK_CAPTURE_DIR="$work/shots" "$work/bin/vel3" >/dev/null 2>&1
  local a b
  a=$(stat -c %.9Y "$work/shots/$(printf 'frame-%06d.png' "$first")")
  b=$(stat -c %.9Y "$work/shots/$(printf 'frame-%06d.png' "$last")")
  awk -v n="$span" -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", n / (b - a) }'
}

# Frames per second over frames 600-1500 of one run in a shown window with WINDOW SIZE $1.
measure_shown() {
  fresh_data "$1"
  XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy VREK_FRAMES=1500 \
    VREK_FRAME_TIMES="$work/times" "$work/bin/vel3" >/dev/null 2>&1
  # The fourth field is the clock at the frame's end, in microseconds.
  awk '$1 == 600 { a = $4 } $1 == 1500 { b = $4 }
       END { if (a == "" || b == "") exit 1; printf "%.3f", 900 / ((b - a) / 1e6) }' "$work/times"
}

if [ -n "$shown" ]; then
  full=$(measure_shown 0)
  window=$(measure_shown 2)
  large=$(measure_shown 3)
  echo "a shown window, frames 600-1500 of the boot:"
  echo "full screen:                   $full frames a second"
  echo "window, WINDOW SIZE 480 x 640: $window frames a second"
  echo "window, WINDOW SIZE 720 x 960: $large frames a second"
  exit 0
fi

first=60 # frames before the measurement: start-up and the first loads
span=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 59.878 + 0.5 }')
last=$((first + span))
full=$(measure 0)
window=$(measure 2)
echo "frames measured: $span (${seconds} s at 59.878 frames a second)"
echo "full screen: $full frames a second"
echo "window:      $window frames a second"
awk -v f="$full" -v w="$window" 'BEGIN {
  d = (f - w) / w * 100
  printf "full screen differs from the window by %+.2f %% (%s 2 %%)\n", d, (d < 2 && d > -2) ? "within" : "outside"
}'
