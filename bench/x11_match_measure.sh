#!/usr/bin/env bash
# A live match's cost as a player's machine sees it: the real program in an X window (Xvfb, no
# GPU) with the settings the launcher writes (opengl=1), a stored replay played from the main
# menu, and over WINDOW seconds once it runs: the CPU time as a share of one core and the
# resident memory (now and peak). Then the idle main menu the same way, for comparison.
# Usage: bash bench/x11_match_measure.sh [BUILD_DIR] [WINDOW] [OPENGL]; pin it with taskset -c N.
set -euo pipefail
BUILD=$(cd "${1:-build-rel}" && pwd)
WINDOW=${2:-30}
OPENGL=${3:-1}
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
unset SDL_VIDEODRIVER LIBGL_ALWAYS_SOFTWARE
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [[ -n "$game" ]] && kill -INT "$game" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$BUILD/game" "$work/game"
printf 'saveloc=%s/User\r\ndebug=1\r\nopengl=%s\r\nfullnames=0\r\nnettimeout=5\r\nport=0\r\nproxy=0\r\n' \
  "$work" "$OPENGL" > "$work/game/Settings/Settings.txt"
mkdir -p "$work/User/Replays"
# A replay of a whole first half and more, stored where the game lists them.
"$BUILD/src/drivers/matchrun" --null --steps 3000 --seed 7 --user-folder "$work/User" --save-replay > /dev/null
# Our own X server, on the first free display from 90.
display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
cd "$work"
# The first run chooses English, so that later runs open on the main menu.
printf 'wait 5\npress en\nwait 5\nexpect mainmenu\nquit\n' > first.txt
./game/rod5_brasko --script first.txt > /dev/null 2>&1
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
# Runs the game with a script on the real clock (a scripted session otherwise runs on a virtual
# clock as fast as it can), lets SETTLE seconds pass, then measures WINDOW seconds.
measure() {
  local what=$1 script=$2 settle=$3
  printf '%b' "$script" > run.txt
  ./game/rod5_brasko --script run.txt --real-clock > /dev/null 2>&1 &
  game=$!
  sleep "$settle"
  local c0 c1
  c0=$(cpu "$game")
  sleep "$WINDOW"
  c1=$(cpu "$game")
  awk -v c="$((c1 - c0))" -v hz="$ticks" -v t="$WINDOW" -v r="$(rss "$game")" -v h="$(hwm "$game")" -v w="$what" \
    'BEGIN {printf "%s for %d s: %.1f%% of a core, resident %.1f MB (peak %.1f MB)\n", w, t, 100 * c / hz / t, r / 1024, h / 1024}'
  kill -INT "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=""
}
measure "replay played from the main menu" 'expect mainmenu\npress mainmenu_replays\nwait 10\npress btn_LoadReplay\nwait 999999\n' 8
grep -a '^Renderer' game/log.txt | tail -1 || true
measure "idle main menu" 'expect mainmenu\nwait 999999\n' 5
