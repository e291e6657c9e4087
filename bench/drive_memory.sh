# Shared by the peak-memory scripts: sourced with the build folder in $build. Sets $drive (the scripted
# driver) and $work (a folder removed at exit), and gives peak_kb.
drive="$build/tests/support/drive/lumivex-drive"
[ -x "$drive" ] || { echo "no driver at $drive (build first)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Peak resident kilobytes of one driver run: peak_kb SCRIPT OUTPUT [DRIVER OPTIONS...]
peak_kb() {
  local script="$1" output="$2"
  shift 2
  /usr/bin/time -f '%M' -o "$work/rss" "$drive" "$@" "$script" >"$output" 2>&1 || true
  tail -1 "$work/rss"
}
