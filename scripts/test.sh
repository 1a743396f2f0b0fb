#!/usr/bin/env bash
# Installs what is missing, checks the format of the lines changed, builds
# with warnings as errors and runs every test: once in a normal build and
# once under AddressSanitizer and UndefinedBehaviorSanitizer; runs each
# benchmark once and each libFuzzer target for a minute from its seeds; then
# validates the desktop files, installs into a temporary folder and starts
# the installed program, and builds and checks the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

bash scripts/check_format.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVO_STRICT=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
bash scripts/bench_smoke.sh build
bash scripts/fuzz_smoke.sh 60
bash scripts/check_desktop_files.sh
bash scripts/smoke_install.sh build
bash scripts/check_package.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKURVO_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
