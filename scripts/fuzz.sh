#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, ASan+UBSan, into build-fuzz) and runs them.
#   scripts/fuzz.sh                   every target in turn, 60 seconds each
#   scripts/fuzz.sh font 600          one target (font, anim, image_png, ... or "all") for ten minutes
#   scripts/fuzz.sh --replay [secs]   every target over its seeds and saved reproducers, then a few
#                                     seconds of fuzzing each (3 by default); what CI runs
# The committed seeds (tests/fuzz/corpus/<target>) are only read; inputs the fuzzer finds go to
# build-fuzz/corpus/<target>, and a failing input is written to build-fuzz/crashes/<target>/.
# Every failure found belongs in tests/fuzz/regressions/<target>/ with its fix.
set -euo pipefail
cd "$(dirname "$0")/.."

replay=0
if [ "${1:-}" = "--replay" ]; then
  replay=1
  shift
  target=all
  seconds=${1:-3}
else
  target=${1:-all}
  seconds=${2:-60}
fi

dir=build-fuzz
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOMLIX_FUZZ=ON \
  -DZOMLIX_BUILD_TESTS=OFF -DZOMLIX_BUILD_BENCH=OFF -DZOMLIX_BUILD_MEDIA=OFF "${launcher[@]}" >/dev/null

all_targets=()
for d in tests/fuzz/corpus/*/; do all_targets+=("$(basename "$d")"); done
if [ "$target" = all ]; then targets=("${all_targets[@]}"); else targets=("$target"); fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake --build "$dir" -j "$jobs" --target "${targets[@]/#/fuzz_}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# libFuzzer's own limits are the ones a file must stay within: 10 s, 2 GB.
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 -print_final_stats=1)
status=0
for t in "${targets[@]}"; do
  seeds=tests/fuzz/corpus/$t
  regressions=tests/fuzz/regressions/$t
  found=$dir/corpus/$t
  crashes=$dir/crashes/$t
  mkdir -p "$found" "$crashes"
  dict=()
  if [ -f "tests/fuzz/dict/$t.dict" ]; then dict=(-dict="tests/fuzz/dict/$t.dict"); fi
  inputs=("$seeds")
  if [ -d "$regressions" ]; then inputs+=("$regressions"); fi
  echo "== fuzz_$t: ${seconds}s"
  if [ $replay -eq 1 ]; then
    # Every seed and reproducer once, on its own, so a failure names its file.
    mapfile -t files < <(find "${inputs[@]}" -type f | sort)
    if ! "$dir/fuzz_$t" "${limits[@]}" "${files[@]}" >"$crashes/replay.log" 2>&1; then
      tail -n 40 "$crashes/replay.log"
      status=1
      continue
    fi
  fi
  if ! "$dir/fuzz_$t" "${limits[@]}" "${dict[@]}" -max_total_time="$seconds" -artifact_prefix="$crashes/" \
       "$found" "${inputs[@]}" 2>"$crashes/fuzz.log"; then
    tail -n 60 "$crashes/fuzz.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$crashes/fuzz.log" || true
  fi
done
exit $status
