#!/usr/bin/env bash
# Runs the real-window test under a virtual X server with a fresh home, at each stage given.
#   run-real-window.sh BINARY INSTALL_DIR SHOTS_DIR WxH...
set -euo pipefail
binary=$1 install=$2 shots=$3
shift 3
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; run scripts/install-deps.sh" >&2; exit 1; }
done
mkdir -p "$shots"
for stage in "$@"; do
  home=$(mktemp -d -t lumivex-e2e.XXXXXX)
  trap 'rm -rf "$home"' EXIT
  mkdir -m 700 "$home/run"
  echo "stage $stage, home $home"
  # A screen larger than the biggest stage; no window manager, so the window sits at the top left.
  # The sanitizer build's options pass through the clean environment.
  env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
    xvfb-run -a -s "-screen 0 1280x2048x24 -dpi 160" \
    "$binary" --install "$install" --shots "$shots" --stage "$stage"
  rm -rf "$home"
  trap - EXIT
done
