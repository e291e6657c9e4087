#!/usr/bin/env bash
# Peak memory of opening and closing one 1200 x 800 photo 1 and CYCLES times in one run of the scripted
# driver; freed picture buffers must go back to the system, so the two peaks stay close.
# Usage: bench/open_close_memory.sh [BUILD_DIR] [CYCLES]
set -euo pipefail
build="${1:-build/default}"
cycles="${2:-60}"
source "$(dirname "$0")/drive_memory.sh"
vips gaussnoise "$work/photo.jpg" 1200 800
for n in 1 "$cycles"; do
  for ((i = 0; i < n; i++)); do
    printf 'tap SeleButton\ntap PopOpenPhoto_Gallery\ngallery pick %s\nwait\n' "$work/photo.jpg"
    printf 'tap SeleButton\nwindow button 1\n' # close the photo, then stay in the app
  done >"$work/cycles-$n.drive"
done

one="$(peak_kb "$work/cycles-1.drive" /dev/null)"
many="$(peak_kb "$work/cycles-$cycles.drive" /dev/null)"
awk -v one="$one" -v many="$many" -v n="$cycles" 'BEGIN {
  printf "peak RSS after 1 cycle: %.1f MB, after %d cycles: %.1f MB, ratio %.2f (budget 1.25)\n",
         one / 1024, n, many / 1024, many / one
  exit (many <= 1.25 * one) ? 0 : 1 }'
