#!/usr/bin/env bash
# Peak memory of the overlay layers on tiny photos, one run of the scripted driver per photo and layer:
# every light and smoke preset at Size -90, 0 and 200 (and a Done), and an imported photo at every size.
# Members must hold only what a canvas can show, so each run stays under the budget.
# Usage: bench/tiny_photo_memory.sh [BUILD_DIR] [BUDGET_MB]
set -euo pipefail
build="${1:-build/default}"
budget="${2:-300}"
source "$(dirname "$0")/drive_memory.sh"
vips black "$work/1.png" 1 1 --bands 3
vips gaussnoise "$work/5.png" 5 5
vips gaussnoise "$work/import.jpg" 1500 1000
# The one-time hints are taken as seen, so that no message window stands before the next gesture.
mkdir -p "$work/root/private"
for hint in Light_help Smoke_help import_help; do printf ok >"$work/root/private/$hint"; done

open_photo() { printf 'tap SeleButton\ntap PopOpenPhoto_Gallery\ngallery pick %s\nwait\n' "$1"; }

overlay_script() { # photo, panel prefix, effects-list entry, preset count
  open_photo "$1"
  for ((p = 0; p < $4; p++)); do
    printf 'select EffectsList %d\nselect %s_EffectsList %d\nwait\n' "$3" "$2" "$p"
    printf 'slide %s_Size -90\nslide %s_Size 0\nslide %s_Size 200\n' "$2" "$2" "$2"
    printf 'tap %s_Done\n' "$2"
  done
  printf 'print status\n'
}

import_script() {
  open_photo "$1"
  printf 'select EffectsList 14\ntap PopImport_Pick\ngallery pick %s\nwait\n' "$work/import.jpg"
  for ((s = -90; s <= 200; s++)); do printf 'slide PopImport_Size %d\n' "$s"; done
  printf 'tap PopImport_Done\nprint status\n'
}

status=0
printf '| photo | layer | peak RSS (MB) | last status |\n|---|---|---|---|\n'
for side in 1 5; do
  photo="$work/$side.png"
  for layer in light smoke import; do
    case "$layer" in
    light) overlay_script "$photo" PopLight 13 21 ;;
    smoke) overlay_script "$photo" PopSmoke 12 16 ;;
    import) import_script "$photo" ;;
    esac >"$work/$layer-$side.drive"
    kb="$(peak_kb "$work/$layer-$side.drive" "$work/out" --root "$work/root")"
    last="$(grep -v '^$' "$work/out" | tail -1)"
    awk -v kb="$kb" -v b="$budget" 'BEGIN { exit (kb / 1024 <= b) ? 0 : 1 }' || status=1
    if grep '^error' "$work/out" >&2; then status=1; fi
    printf '| %d x %d | %s | %s | %s |\n' "$side" "$side" "$layer" "$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')" "$last"
  done
done
[ "$status" -eq 0 ] || echo "over the ${budget} MB budget, or the driver reported an error" >&2
exit "$status"
