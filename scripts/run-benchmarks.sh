#!/usr/bin/env bash
# Runs every benchmark program of the default build, and reports at the end any that failed.
set -uo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
failed=()
ran=0
for b in build/default/bench/bench_*; do
  # The build folder also holds code-generator folders named after each target.
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  ran=$((ran + 1))
  "$b" --benchmark_min_time=0.2 "$@" || failed+=("$(basename "$b")")
done
if [ "$ran" -eq 0 ]; then
  echo "no benchmark programs in build/default/bench" >&2
  exit 1
fi
if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
