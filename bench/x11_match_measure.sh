#!/usr/bin/env bash
# The game's cost as a player runs it: the real program in an X window of its own (Xvfb, no GPU)
# with the settings the launcher writes (opengl=1), started without a script, so that the audio
# runs as on a player's machine (OpenAL on its "null" output: no sound card here, but its mixer
# thread mixes the music and the crowd in real time as it would into one), and driven through the
# window with the real mouse and keyboard (xdotool). Three cases, each measured over WINDOW
# seconds once it runs, CPU time of all the program's threads as a share of one core and the peak
# resident memory of the run:
#   match    a live career match: a saved career (tests/data/road/Defender.sav) loaded from the
#            main menu, through the world map, the preparation and the kits to the team talk and
#            the kick-off, then left to play with the default camera;
#   replay   a stored replay loaded from the main menu's replays and kept playing: rewound (the
#            left key held) each time it reaches its end;
#   menu     the idle main menu, default settings.
# The runs alternate (match, replay, menu, match, ...) RUNS times and each figure is the median.
# Where to click is learned first from a scripted run over the same road (the script logs each
# gadget's place); the measured runs have no script.
# Usage: bash bench/x11_match_measure.sh [BUILD_DIR] [WINDOW] [RUNS] [OPENGL]; pin it with
# taskset -c N. Needs xdotool (installed here through scripts/setup.sh).
set -euo pipefail
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-build-rel}" && pwd)
WINDOW=${2:-30}
RUNS=${3:-3}
OPENGL=${4:-1}
bash "$SRC/scripts/setup.sh" xdotool > /dev/null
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
mkdir -p "$work/User/Replays" "$work/User/Save"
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
# The road to the kick-off played once by a script on the virtual clock, from a copy of the save
# (the career moves on when a match is played): every click and key in order, each click with
# the window pixel it landed on.
cp "$SRC/tests/data/road/Defender.sav" User/Save/
cp User/Save/Defender.sav Defender.sav
R="$SRC/tests/road"
{
  cat "$R/season.txt"
  printf 'until match 60\n'
  cat "$R/handlers.txt"
  printf 'on worldmap press btn_play\non matchprep press btn_play\non kits press btn_play\n'
  printf 'on tunnel key 90\non formation press btn_play\nwait 20\nend\nwait 100\nkey 90\nwait 80\nkey 90\nwait 40\nquit\n'
} > road.txt
rm -f game/log.txt
./game/rod5_brasko --script road.txt > /dev/null 2>&1
# "click X Y" or "key K", one a line: the clicks the script logged and the kicks it gave
# (key 90, the kick key z, which carries on past the tunnel and kicks off).
tr -d '\r' < game/log.txt | awk '
  /^Script: clicked / {print "click", $(NF-1), $NF; next}
  /^Script: key 90$/ {print "key z"}' > road-input.txt
grep -q '^click' road-input.txt || { echo "the scripted road logged no clicks" >&2; exit 1; }
cp Defender.sav User/Save/Defender.sav
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
# The game started as a player starts it, no script; its window found and given the pointer.
start() {
  rm -f game/log.txt
  ./game/rod5_brasko > /dev/null 2>&1 &
  game=$!
  local win=""
  for _ in $(seq 100); do
    win=$(xdotool search --name 'Kickvale 5' 2>/dev/null | head -1) || true
    [[ -n "$win" ]] && break
    sleep 0.1
  done
  [[ -n "$win" ]] || { echo "the game's window did not open" >&2; exit 1; }
  sleep 3
  xdotool mousemove --window "$win" 5 5
  wid=$win
}
click() { xdotool mousemove --window "$wid" "$1" "$2" sleep 0.2 click 1; }
stop() {
  kill -INT "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=""
}
# Prints "CPU% PEAK_MB" for WINDOW seconds of the running game; what keeps it going (the replay
# rewound) runs beside it.
window() {
  local c0 c1
  c0=$(cpu "$game")
  sleep "$WINDOW"
  c1=$(cpu "$game")
  awk -v c="$((c1 - c0))" -v hz="$ticks" -v t="$WINDOW" -v h="$(hwm "$game")" \
    'BEGIN {printf "%.2f %.1f\n", 100 * c / hz / t, h / 1024}'
}
run_match() {
  cp Defender.sav User/Save/Defender.sav
  start
  local what a b
  while read -r what a b; do
    if [[ $what == click ]]; then click "$a" "$b"; else xdotool key --window "$wid" "$a"; fi
    sleep 4
  done < road-input.txt
  # The walk out and the kick-off.
  sleep 5
  grep -aq 'SetUpMatch' game/log.txt || { echo "the live match did not start" >&2; stop; return 1; }
  window
  stop
}
run_replay() {
  start
  # The replays' list and its Load button, where the script would press them.
  click "$(place mainmenu_replays | cut -d' ' -f1)" "$(place mainmenu_replays | cut -d' ' -f2)"
  sleep 2
  click "$(place btn_LoadReplay | cut -d' ' -f1)" "$(place btn_LoadReplay | cut -d' ' -f2)"
  sleep 3
  # Played to its end (8 s), then rewound with the left key held for 3 s, again and again.
  (while kill -0 "$game" 2>/dev/null; do
     sleep 8
     xdotool keydown --window "$wid" Left sleep 3 keyup --window "$wid" Left 2>/dev/null || true
   done) &
  local keeper=$!
  window
  kill "$keeper" 2>/dev/null || true
  wait "$keeper" 2>/dev/null || true
  stop
}
run_menu() {
  start
  sleep 5
  window
  stop
}
# The window pixels of the replays' gadgets, learned as the road's were.
printf 'expect mainmenu\npress mainmenu_replays\nwait 10\npress btn_LoadReplay\nwait 60\nquit\n' > replay.txt
rm -f game/log.txt
./game/rod5_brasko --script replay.txt > /dev/null 2>&1
tr -d '\r' < game/log.txt | awk '/^Script: clicked / {print $3, $(NF-1), $NF}' > replay-input.txt
place() { awk -v g="$1" '$1 == g {print $2, $3; exit}' replay-input.txt; }
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
: > res-match.txt; : > res-replay.txt; : > res-menu.txt
for i in $(seq "$RUNS"); do
  run_match >> res-match.txt
  run_replay >> res-replay.txt
  run_menu >> res-menu.txt
  echo "run $i: match $(tail -1 res-match.txt), replay $(tail -1 res-replay.txt), menu $(tail -1 res-menu.txt) (CPU % of a core, peak MB)"
done
grep -a '^Renderer' game/log.txt | tail -1 || true
grep -a 'Audio driver\|OpenAL' game/log.txt | head -2 || true
for c in match replay menu; do
  printf '%-6s over %d s, median of %d: %s%% of a core, peak %s MB\n' "$c" "$WINDOW" "$RUNS" \
    "$(awk '{print $1}' res-$c.txt | median)" "$(awk '{print $2}' res-$c.txt | median)"
done
