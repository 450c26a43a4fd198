#!/usr/bin/env bash
# The front end's cost as a player's machine sees it, on the real program under SDL's offscreen
# driver with the software renderer and the real clock:
#   start-up   wall time from exec to the exit that follows the first main-menu frame
#              (a script on the real clock, as a player starts the game: expect mainmenu, quit),
#              median of RUNS runs;
#   idle       CPU time of the main menu left alone for IDLE seconds (the ticker moving),
#              as a share of one core, and the peak resident memory of that run.
# Usage: bash bench/frontend_measure.sh [BUILD_DIR] [RUNS] [IDLE]; pin it with taskset -c N.
set -euo pipefail
BUILD=$(cd "${1:-build-rel}" && pwd)
RUNS=${2:-7}
IDLE=${3:-20}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$BUILD/game" "$work/game"
printf 'saveloc=%s/User\r\ndebug=0\r\nopengl=0\r\n' "$work" > "$work/game/Settings/Settings.txt"
cd "$work"
# The first run chooses English, so that later runs open on the main menu.
printf 'wait 5\npress en\nwait 5\nexpect mainmenu\nquit\n' > first.txt
./game/rod5_brasko --script first.txt > /dev/null 2>&1
printf 'expect mainmenu\nquit\n' > menu.txt
times=()
for _ in $(seq "$RUNS"); do
  times+=("$(/usr/bin/time -f %e ./game/rod5_brasko --real-clock --script menu.txt 2>&1 > /dev/null | tail -1)")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "start-up to the first main-menu frame and exit: median $(median "${times[@]}") s of ${times[*]}"
# SIGINT is the window's close request: the game ends its loop and exits as a player's would.
/usr/bin/time -f '%U %S %M' -o idle.txt timeout -s INT "$IDLE" ./game/rod5_brasko > /dev/null 2>&1 || true
read -r user sys rss < <(tail -1 idle.txt)
awk -v u="$user" -v s="$sys" -v t="$IDLE" -v m="$rss" \
  'BEGIN {printf "idle main menu for %d s: %.1f%% of a core (user %.2f s, system %.2f s), peak memory %.1f MB\n", t, 100 * (u + s) / t, u, s, m / 1024}'
