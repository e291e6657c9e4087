#!/usr/bin/env bash
# Runs every benchmark program of the default build, and reports at the end any that failed. Each row is
# repeated and reported as mean, median, spread and variation; a program with peer rows then prints its
# table of ours beside the peers from the medians. Where peers are compared, the repetitions of all rows
# are shuffled together, so a change in the machine's load falls on both sides alike.
set -uo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
failed=()
ran=0
echo "load average before the run: $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) CPUs"
for b in build/default/bench/bench_*; do
  # The build folder also holds code-generator folders named after each target.
  [ -f "$b" ] && [ -x "$b" ] || continue
  name="$(basename "$b")"
  echo "== $name"
  ran=$((ran + 1))
  flags=(--benchmark_min_time=0.2 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
  case "$name" in
    bench_opencv_* | bench_pixels_blend | bench_open_save_bench)
      flags+=(--benchmark_enable_random_interleaving=true) ;;
  esac
  "$b" "${flags[@]}" "$@" || failed+=("$name")
done
if [ "$ran" -eq 0 ]; then
  echo "no benchmark programs in build/default/bench" >&2
  exit 1
fi
if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
