#!/usr/bin/env bash
# Runs every benchmark of a build folder once, briefly: a smoke run that
# catches a benchmark that crashes or no longer builds, not a measurement.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
status=0
for bench in "$build"/bench/bench_*; do
  [[ -x $bench && -f $bench ]] || continue
  if "$bench" --benchmark_min_time=0.01 >/dev/null 2>"$build/bench_smoke.err"; then
    echo "bench_smoke: $(basename "$bench") ran"
  else
    echo "bench_smoke: $(basename "$bench") failed:" >&2
    tail -20 "$build/bench_smoke.err" >&2
    status=1
  fi
done
exit $status
