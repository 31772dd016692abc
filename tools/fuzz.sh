#!/usr/bin/env bash
# Builds the fuzz targets with clang under ASan and UBSan into build-fuzz/ (or
# $SPARVO_FUZZ_BUILD_DIR) and runs every target over its seeds, then fuzzes each for
# $SPARVO_FUZZ_SECONDS (20) seconds, all targets side by side. New inputs go to a scratch
# corpus; a crash leaves its input in build-fuzz/findings/ and fails the run.
#   tools/fuzz.sh [target ...]      (names as in tests/fuzz: geometry, model_package, ...)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SPARVO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${SPARVO_FUZZ_SECONDS:-20}"
# Warnings are the GCC build's to judge: clang's own (-Woverloaded-virtual and the like) must
# not stop the fuzz build.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSPARVO_FUZZ=ON -DSPARVO_BENCH=OFF -DSPARVO_WERROR=OFF >/dev/null
cmake --build "$build" --target fuzz_targets -- -j"${SPARVO_FUZZ_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" _fuzz.cpp)"); done
fi
mkdir -p "$build/findings" "$build/corpus"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -artifact_prefix="$build/findings/$t-" -print_final_stats=1 \
    "$build/corpus/$t" "$root/tests/fuzz/seeds/$t" >"$build/findings/$t.log" 2>&1 &
  pids+=("$!")
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: $(grep -a -E '^stat::number_of_executed_units' "$build/findings/${targets[$i]}.log" | awk '{print $2}') runs, no finding"
  else
    echo "fuzz ${targets[$i]}: FAILED (see $build/findings/${targets[$i]}.log)"
    tail -n 40 "$build/findings/${targets[$i]}.log"
    status=1
  fi
done
exit $status
