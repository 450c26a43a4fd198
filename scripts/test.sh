#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test; then builds the programs that read
# files and draw screens again under the address and undefined-behaviour sanitizers (build-asan/)
# and runs them; then the Windows leg (scripts/windows.sh: the game, its drivers and the test
# programs cross-built and checked under wine, the libraries' prefix reused when its versions
# are built already). Prints each leg's time; non-zero exit on any failure.
# The Windows leg's libraries and its cross build are made in the background from the start, at
# the lowest priority, in what the Linux legs leave of the processors (their waits for a configure,
# a link or a long test); whatever is left of them is waited for in the Windows leg itself.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
export JOBS
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1

# Runs one leg and prints its wall time and the processor time it and its children took.
LEGS=()
leg() {
  local name=$1 start=$SECONDS t0 t1
  shift
  t0=$(awk '{print $14 + $16, $15 + $17}' /proc/$$/stat)
  local rc=0
  "$@" || rc=$?
  t1=$(awk '{print $14 + $16, $15 + $17}' /proc/$$/stat)
  local tick
  tick=$(getconf CLK_TCK)
  local line
  line=$(awk -v a="$t0" -v b="$t1" -v t="$tick" -v w=$((SECONDS - start)) -v n="$name" -v rc=$rc 'BEGIN {
    split(a, x, " "); split(b, y, " ");
    printf "%-16s %5d s wall %7.1f s user %6.1f s system%s", n, w, (y[1] - x[1]) / t, (y[2] - x[2]) / t,
      rc ? "  FAILED" : "" }')
  echo "== $line"
  LEGS+=("$line")
  return $rc
}

RUN_START=$SECONDS
FAILED=0
# Every package first, the Windows leg's too: two installs at once would meet at apt's lock.
leg "setup" bash -c 'bash scripts/setup.sh && bash scripts/windows.sh --setup'

WIN=${WIN_BUILD_DIR:-build-windows}
PREP="$WIN-prepare"
rm -rf "$PREP"
mkdir -p "$PREP"
export PREP
# A session of its own, so that an early end of this script ends all of it.
setsid bash -c '
  set -e
  # Where the kernel makes each session a scheduling group of its own (autogroup), the group is
  # lowered too: else it would have an equal share with the Linux legs whatever its nice value.
  echo 19 2>/dev/null >/proc/self/autogroup || true
  trap "times >\"\$PREP/times\"; date +%s >\"\$PREP/end\"" EXIT
  date +%s >"$PREP/start"
  nice -n 19 bash scripts/windows.sh --libs
  # The cross build takes its tools and media from the Linux build.
  until [ -e "$PREP/linux-built" ]; do sleep 1; done
  [ "$(cat "$PREP/linux-built")" = 0 ]
  nice -n 19 bash scripts/windows.sh --build
' >"$PREP/log" 2>&1 &
PREP_PID=$!
trap 'kill -- -$PREP_PID 2>/dev/null || true' EXIT

rc=0
leg "Linux build" bash scripts/build.sh || rc=$?
echo $rc >"$PREP/linux-built"
[ $rc = 0 ] || exit $rc
leg "Linux tests" ctest --test-dir "${BUILD_DIR:-build}" --no-tests=error --output-on-failure -j "$JOBS" \
  --timeout 600 || FAILED=1

# The sanitizer pass: its own build folder, only the programs it runs (tests/CMakeLists.txt names
# them), at -O1 (see KV_SANITIZE in CMakeLists.txt), with the media the Linux build made
# (KV_HOST_BUILD: the same bytes, not made again by generators built a second time).
SAN=${SANITIZE_BUILD_DIR:-build-asan}
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
sanitizer_build() {
  cmake -S . -B "$SAN" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BUILD_BENCH=OFF \
    -DKV_HOST_BUILD="$PWD/${BUILD_DIR:-build}" "${LAUNCHER[@]}" >/dev/null
  cmake --build "$SAN" -j "$JOBS" --target kv_sanitized_tests
}
leg "sanitizer build" sanitizer_build
leg "sanitizer tests" ctest --test-dir "$SAN" -L sanitize --no-tests=error --output-on-failure -j "$JOBS" \
  --timeout 1500 || FAILED=1

# The Windows leg: what is left of its preparation, then the checks under wine.
PREP_LINE=""
windows() {
  local rc=0 at start end
  at=$(date +%s)
  wait $PREP_PID || rc=$?
  start=$(cat "$PREP/start") end=$(cat "$PREP/end")
  PREP_LINE="Windows preparation (libraries and cross build, in the background from the start):\
 $((end - start)) s wall, $(((end < at ? end : at) - start)) s of it alongside the Linux legs;\
 processor time (user, system): $(tail -n 1 "$PREP/times")"
  echo "$PREP_LINE"
  if [ $rc != 0 ]; then
    tail -n 60 "$PREP/log"
    return $rc
  fi
  bash scripts/windows.sh --run
}
leg "Windows" windows || FAILED=1

printf '%s\n' "Times of the legs (JOBS=$JOBS):" "${LEGS[@]}" "$PREP_LINE" \
  "in all: $((SECONDS - RUN_START)) s wall (the Windows leg's processor time includes its preparation)"
exit $FAILED
