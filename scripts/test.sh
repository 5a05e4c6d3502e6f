#!/usr/bin/env bash
# Builds and runs the test suite. --sanitize builds with ASan+UBSan into build-asan.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
args=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  args=(-DCMAKE_BUILD_TYPE=Debug -DZOMLIX_SANITIZE=ON -DZOMLIX_BUILD_BENCH=OFF)
fi
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 -LE e2e
# The end-to-end runs drive a private X server, and now and then (about one run in a dozen of the
# window test, more on a loaded machine) the game starts without a window on it. Such a run is tried
# once more; a fault that shows every time still fails.
ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 -L e2e --repeat until-pass:2
