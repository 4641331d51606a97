#!/usr/bin/env bash
# Prints the program's frame rate with pacing on, full screen and in a window, measured
# over the given seconds (10 by default) of rendered frames, and how far the two differ.
# The program runs headless on a copy of the build's Data folder with a settings file of
# each display mode; the rate is taken between two captured frames, so start-up is not
# counted. Uses Xvfb when there is no display.
#   scripts/frame_rate.sh [seconds] [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
build=${2:-build}
for f in "$build/bin/vel3" "$build/tools/datakit/datakit" "$build/Data"; do
  [ -e "$f" ] || { echo "frame_rate: $f is missing: build first" >&2; exit 1; }
done
if [ -z "${DISPLAY:-}" ] && [ -z "${FRAME_RATE_UNDER_XVFB:-}" ] && command -v xvfb-run >/dev/null; then
  exec env FRAME_RATE_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/run" "$work/shots"
cp "$build/bin/vel3" "$work/bin/"
first=60 # frames before the measurement: start-up and the first loads
span=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 59.878 + 0.5 }')
last=$((first + span))

# Frames per second of one run with WINDOW SIZE $1 (0 full screen).
measure() {
  rm -rf "$work/Data" "$work/shots"/*
  cp -r "$build/Data" "$work/Data"
  "$build/tools/datakit/datakit" settings "$work/Data/VEL3.dat" --window-size "$1"
  XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy VREK_HEADLESS=1 VREK_FRAMES="$last" \
    VREK_CAPTURE="$first,$last" VREK_CAPTURE_DIR="$work/shots" "$work/bin/vel3" >/dev/null 2>&1
  local a b
  a=$(stat -c %.9Y "$work/shots/$(printf 'frame-%06d.png' "$first")")
  b=$(stat -c %.9Y "$work/shots/$(printf 'frame-%06d.png' "$last")")
  awk -v n="$span" -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", n / (b - a) }'
}

full=$(measure 0)
window=$(measure 2)
echo "frames measured: $span (${seconds} s at 59.878 frames a second)"
echo "full screen: $full frames a second"
echo "window:      $window frames a second"
awk -v f="$full" -v w="$window" 'BEGIN {
  d = (f - w) / w * 100
  printf "full screen differs from the window by %+.2f %% (%s 2 %%)\n", d, (d < 2 && d > -2) ? "within" : "outside"
}'
