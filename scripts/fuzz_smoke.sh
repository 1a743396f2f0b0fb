#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for SECONDS
# (default 60) from its seed corpus in fuzz/corpus/TARGET, as many at once as
# there are cores. New inputs go to a scratch folder, so the tree's corpus
# stays as checked in. A crash leaves its input in the scratch folder and
# fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
CXX=clang++ CC=clang cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVO_FUZZ=ON -DKURVO_BENCH=OFF >/dev/null
targets=()
for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
run() {
  local t=$1
  mkdir -p "$scratch/$t"
  if ! (cd "$scratch/$t" && "$OLDPWD/$build/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 \
          . "$OLDPWD/fuzz/corpus/$t" >log 2>&1); then
    echo "fuzz_smoke: $t failed; its log:" >&2
    tail -40 "$scratch/$t/log" >&2
    return 1
  fi
  echo "fuzz_smoke: $t ran ${seconds}s: $(grep -m1 'stat::number_of_executed_units' "$scratch/$t/log" || true)"
}
pids=()
for t in "${targets[@]}"; do
  [[ -d fuzz/corpus/$t ]] || { echo "fuzz_smoke: no seed corpus fuzz/corpus/$t" >&2; exit 1; }
  run "$t" & pids+=($!)
  if ((${#pids[@]} >= $(nproc))); then wait "${pids[0]}" || failed=1; pids=("${pids[@]:1}"); fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
