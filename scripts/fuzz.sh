#!/usr/bin/env bash
# Fuzzes every reader of outside files with libFuzzer (clang, address and undefined-behaviour
# sanitizers) in its own build folder. Not part of the test run.
#
#   scripts/fuzz.sh [seconds per target] [target ...]
#
# Defaults: 60 seconds, every target of fuzz/. Targets run at the lowest priority, at most
# $FUZZ_PARALLEL (3) at a time. Each keeps what it learnt in build-fuzz/corpus/<reader>/ (the
# seeds of fuzz/corpus/<reader>/ stay untouched) and every crash, hang (-timeout) or memory
# blow-up (-rss_limit_mb, -malloc_limit_mb) as a file in build-fuzz/findings/<reader>/; the
# log of each run is build-fuzz/logs/<reader>.log. Exit status 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
SECONDS_PER_TARGET=${1:-60}
shift || true
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
PARALLEL=${FUZZ_PARALLEL:-3}
RSS_MB=${FUZZ_RSS_MB:-2048}
MALLOC_MB=${FUZZ_MALLOC_MB:-512}
TIMEOUT=${FUZZ_TIMEOUT:-10}

# clang 16 with its sanitizer and libFuzzer run-time libraries (Debian 12). Debian's default
# clang 14 cannot compile all of our C++20 (captured structured bindings, <ranges>).
bash scripts/setup.sh clang-16 libclang-rt-16-dev

LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 "${LAUNCHER[@]}" \
  -DKV_FUZZ=ON -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF

if [ $# -gt 0 ]; then
  TARGETS=("$@")
else
  TARGETS=()
  for f in fuzz/*_fuzz.cpp; do
    n=$(basename "$f" .cpp)
    TARGETS+=("${n%_fuzz}")
  done
fi
cmake --build "$BUILD" -j "${JOBS:-4}" --target "${TARGETS[@]/%/_fuzz}"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/fuzz/lsan-suppressions.txt}
# Each fuzz program makes its own folder in here (the settings reader makes folders).
rm -rf "$BUILD/scratch"
mkdir -p "$BUILD/logs" "$BUILD/scratch"
export KV_FUZZ_SCRATCH="$ROOT/$BUILD/scratch"

run_one() {
  local t=$1
  local corpus="$BUILD/corpus/$t" findings="$BUILD/findings/$t"
  mkdir -p "$corpus" "$findings"
  nice -n 19 "$BUILD/fuzz/${t}_fuzz" "$corpus" "fuzz/corpus/$t" \
    -max_total_time="$SECONDS_PER_TARGET" -timeout="$TIMEOUT" -rss_limit_mb="$RSS_MB" \
    -malloc_limit_mb="$MALLOC_MB" -artifact_prefix="$findings/" -print_final_stats=1 \
    -close_fd_mask=1 >"$BUILD/logs/$t.log" 2>&1 || true
}

running=0
for t in "${TARGETS[@]}"; do
  echo "fuzzing $t for $SECONDS_PER_TARGET s"
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
for t in "${TARGETS[@]}"; do
  last=$(grep -E '^#[0-9]+' "$BUILD/logs/$t.log" | tail -n 1 || true)
  execs=$(grep -E '^stat::number_of_executed_units' "$BUILD/logs/$t.log" | awk '{print $2}' || true)
  found=$(find "$BUILD/findings/$t" -type f | wc -l)
  printf '%-18s execs %-10s findings %-3s %s\n' "$t" "${execs:-?}" "$found" "$last"
  [ "$found" -eq 0 ] || status=1
done
exit $status
