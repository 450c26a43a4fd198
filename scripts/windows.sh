#!/usr/bin/env bash
# The game as a Windows program: sets up the machine (mingw-w64, wine64, Xvfb), cross-builds the
# libraries from Debian's sources (scripts/windows-libs.sh, kept in a prefix and reused), then the
# game, matchrun, career_sim, the launcher and the test programs for Windows with the media of a
# native build, and checks them under wine64 on a virtual display:
#   - the test programs of the files and the platform layer (ctest -L windows),
#   - matchrun.exe --full --seed 7 --null prints what the Linux matchrun prints,
#   - career_sim.exe, a season of quick matches, prints what Linux's prints and writes the same save,
#     and each system loads the other's save,
#   - the game opens its window: the language screen and the main menu,
#   - a scripted session from New Career to the game menu and a match to full time (drawn offscreen),
#   - the Windows launcher refills the real game from a signed release, starts it and ends with
#     its exit code once the game's window is closed with Alt+F4.
# Pictures go to $WIN/checks/shots. With --package, $WIN/Kickvale5-windows.zip holds the game
# folder a Windows player unpacks and runs. Prints one line per check; exits non-zero when any
# fails. scripts/test.sh runs it as its last leg.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
WIN=${WIN_BUILD_DIR:-build-windows}
JOBS=${JOBS:-$(nproc)}
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
PACKAGE=0
# The steps run one after the other, or one at a time for scripts/test.sh, which prepares the
# libraries and the build while its Linux legs run: --setup (the packages), --libs (the libraries'
# prefix, printed on the last line), --build (the native and the Windows builds), --run (the
# checks on a virtual display; with --package, the package too).
STEP=all
case "${1:-}" in
  --package) PACKAGE=1 ;;
  --setup | --libs | --build | --run) STEP=${1#--}; [ "${2:-}" = --package ] && PACKAGE=1 ;;
esac

# The machine's packages, and apt's source entries the libraries' sources are fetched with.
setup() {
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  # apt's source facility needs source entries: the same archives and suites as the machine's own.
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
      for f in /etc/apt/sources.list.d/*.sources; do
        sed -n 's/^Types:.*/Types: deb-src/;/^#/d;p' "$f"
      done | $SUDO tee /etc/apt/sources.list.d/kickvale-src.sources >/dev/null
    else
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $SUDO tee /etc/apt/sources.list.d/kickvale-src.list >/dev/null
    fi
    $SUDO apt-get update >&2
  elif [ -z "$(apt-cache showsrc --only-source zlib 2>/dev/null)" ]; then
    $SUDO apt-get update >&2
  fi
  bash scripts/setup.sh g++-mingw-w64-x86-64 wine64 dpkg-dev x11-apps netpbm xdotool >&2
}

# The libraries' prefix.
libs() {
  setup
  bash scripts/windows-libs.sh | tail -n 1
}

# The native build's media generators, asset embedder and Linux drivers to compare, then the
# Windows build of what the checks run.
build() {
  local prefix=$1
  LAUNCHER=()
  if command -v ccache >/dev/null 2>&1; then
    LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  [ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}"
  cmake --build "$BUILD" -j "$JOBS" --target kv_embed kv_playable kv_fonts kv_match_fonts kv_ui_images \
    kv_stadium_images kv_matchfx_images kv_sounds kv_sprite_sheets matchrun career_sim rod5_brasko kv_release
  # The same build type and so the same code generation as Linux's; no debug information, which
  # nothing under wine reads.
  cmake -S . -B "$WIN" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_DEBUG_INFO=-g0 -DKV_TEST_DEBUG_INFO=-g0 \
    -DKV_WIN_PREFIX="$prefix" -DKV_HOST_BUILD="$PWD/$BUILD" -DKV_BUILD_BENCH=OFF "${LAUNCHER[@]}"
  cmake --build "$WIN" -j "$JOBS" --target kv_windows_checks
}

# The checks on a virtual display.
run() {
  local prefix=$1 rc
  export WINEPREFIX="$PWD/$WIN/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export KV_WIN_PREFIX_DIR="$prefix" KV_PACKAGE=$PACKAGE
  # The game makes a real window under wine, whatever video driver the caller chose for its own
  # headless runs (scripts/test.sh picks SDL's offscreen one).
  unset SDL_VIDEODRIVER
  # Every wine process of ours ends with the run, whatever happens.
  trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
  set +e
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --checks
  rc=$?
  set -e
  return $rc
}

if [ "${1:-}" != "--checks" ]; then
  start=$(date +%s)
  case $STEP in
    setup) setup; exit 0 ;;
    libs) libs; exit 0 ;;
    build) PREFIX=$(libs | tail -n 1); build "$PREFIX"; exit 0 ;;
    run) PREFIX=$(libs | tail -n 1) ;;
    all)
      PREFIX=$(libs | tail -n 1)
      echo "libraries: $PREFIX ($(($(date +%s) - start)) s)"
      build "$PREFIX"
      echo "built ($(($(date +%s) - start)) s)"
      ;;
  esac
  rc=0
  run "$PREFIX" || rc=$?
  echo "windows.sh: $(($(date +%s) - start)) s"
  exit $rc
fi

# ---- the checks, on the virtual display ----------------------------------------------------------
ROOT="$PWD/$WIN/checks"
SHOTS="$ROOT/shots"
rm -rf "$ROOT"
mkdir -p "$SHOTS"
if [ ! -d "$WINEPREFIX/drive_c" ]; then
  "$WINE" wineboot -i >/dev/null 2>&1 || true
  "$WINESERVER" -w
fi
export WINEPATH="Z:$KV_WIN_PREFIX_DIR/bin"

fails=0
check() {
  local name=$1
  shift
  if "$@"; then echo "ok    $name"; else echo "FAIL  $name"; fails=$((fails + 1)); fi
}
same() { cmp -s "$1" "$2"; }
# A program of ours under wine, its console text with Linux line ends.
wine_run() { "$WINE" "$@" 2>&1 | tr -d '\r'; }
# The whole virtual display as a PNG.
grab() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$1" 2>/dev/null; }

echo "== test programs under wine (ctest -L windows)"
set +e
(cd "$WIN" && ctest -L windows --output-on-failure -j 4 --timeout 900) >"$ROOT/ctest.txt" 2>&1
crc=$?
set -e
grep -E '(Passed|Failed|\*\*\*|tests passed)' "$ROOT/ctest.txt" | sed 's/^/      /'
check "the test programs pass under wine" [ "$crc" = 0 ]

echo "== matchrun: the same match on both systems"
DR="$PWD/$BUILD/src/drivers" WDR="$PWD/$WIN/src/drivers"
"$DR/matchrun" --full --seed 7 --null >"$ROOT/matchrun-linux.txt" 2>&1 || true
wine_run "$WDR/matchrun.exe" --full --seed 7 --null >"$ROOT/matchrun-windows.txt" || true
for f in linux windows; do echo "      $f: $(grep -m1 "^digest:" "$ROOT/matchrun-$f.txt")"; done
check "matchrun --full --seed 7 --null prints the same on Windows" same "$ROOT/matchrun-linux.txt" "$ROOT/matchrun-windows.txt"
[ -s "$ROOT/matchrun-linux.txt" ] || { echo "FAIL  the Linux matchrun printed nothing"; fails=$((fails + 1)); }

echo "== career_sim: a season of quick matches on both systems"
DATA="$PWD/media/GameMedia/Data"
(cd "$ROOT" && "$DR/career_sim" --data "$DATA" --seed 7 --seasons 1 --match quick --save linux.sav >career-linux.txt 2>&1) || true
(cd "$ROOT" && wine_run "$WDR/career_sim.exe" --data "$DATA" --seed 7 --seasons 1 --match quick --save windows.sav >career-windows.txt) || true
grep -m1 -i digest "$ROOT/career-linux.txt" | sed 's/^/      linux:   /' || true
grep -m1 -i digest "$ROOT/career-windows.txt" | sed 's/^/      windows: /' || true
check "career_sim prints the same on Windows" same "$ROOT/career-linux.txt" "$ROOT/career-windows.txt"
# Every write of an archive has its own time stamp and encryption header: the saves are compared
# by what they hold.
PW=$(sed -n 's/^KV_SAVE_PASSWORD:STRING=//p' "$BUILD/CMakeCache.txt")
payload() { python3 scripts/save-payload.py "$PW" "$1" 2>/dev/null | cut -d' ' -f1; }
echo "      save payload: $(payload "$ROOT/linux.sav") linux, $(payload "$ROOT/windows.sav") windows"
check "career_sim writes the same save on Windows" [ -n "$(payload "$ROOT/linux.sav")" -a "$(payload "$ROOT/linux.sav")" = "$(payload "$ROOT/windows.sav")" ]
check "the archives are the same size" [ "$(stat -c %s "$ROOT/linux.sav")" = "$(stat -c %s "$ROOT/windows.sav" 2>/dev/null)" ]
# Each system loads the other's save and its own, and writes them back: the same career each time.
for sys in linux windows; do
  (cd "$ROOT" && "$DR/career_sim" --load $sys.sav --seasons 0 --save $sys-on-linux.sav >/dev/null 2>&1) || true
  (cd "$ROOT" && wine_run "$WDR/career_sim.exe" --load $sys.sav --seasons 0 --save $sys-on-windows.sav >/dev/null) || true
done
check "Linux loads the Windows save as its own" [ -n "$(payload "$ROOT/linux-on-linux.sav")" -a "$(payload "$ROOT/windows-on-linux.sav")" = "$(payload "$ROOT/linux-on-linux.sav")" ]
check "Windows loads the Linux save as its own" [ -n "$(payload "$ROOT/linux-on-windows.sav")" -a "$(payload "$ROOT/linux-on-windows.sav")" = "$(payload "$ROOT/windows-on-windows.sav")" ]
check "a loaded save is the same career on both systems" [ "$(payload "$ROOT/linux-on-windows.sav")" = "$(payload "$ROOT/linux-on-linux.sav")" ]

# A copy of the Windows game folder with its log on and its user folder beside it.
game_copy() {
  local dir=$1
  mkdir -p "$dir"
  cp -r "$WIN/game/." "$dir/game/"
  rm -f "$dir/game/log.txt"
  printf 'saveloc=%s\r\ndebug=1\r\nopengl=0\r\n' "Z:$dir/User" >"$dir/game/Settings/Settings.txt"
}
# The first lines of a log that tell of a fault; nothing (and success) when there are none.
faults() { { grep -E 'Script failed|no such gadget|Missing text|Cannot see' "$1" 2>/dev/null || true; } | head -n 5; }

echo "== the game's window under wine"
W="$ROOT/window"
game_copy "$W"
cat >"$W/script.txt" <<'EOF'
wait 30
expect language
shot shots/Language.png
press en
wait 40
expect mainmenu
shot shots/MainMenu.png
wait 60
EOF
# On the real clock, so the window stays up long enough to be seen from outside: the display is
# grabbed once the main menu's picture is kept.
(cd "$W" && timeout 300 "$WINE" "$W/game/rod5_brasko.exe" --script script.txt --real-clock >"$W/out.txt" 2>&1) &
GPID=$!
for _ in $(seq 240); do
  [ -s "$W/shots/MainMenu.png" ] && break
  kill -0 $GPID 2>/dev/null || break
  sleep 0.5
done
sleep 1
grab "$SHOTS/WineDisplay.png" || true
set +e
wait $GPID
grc=$?
set -e
cp "$W/shots/"*.png "$SHOTS/" 2>/dev/null || true
check "the game ends its window session with exit code 0" [ "$grc" = 0 ]
check "language screen shown" grep -q 'SetActive:language' "$W/game/log.txt"
check "main menu shown" grep -q 'SetActive:mainmenu' "$W/game/log.txt"
check "pictures of both" [ -s "$SHOTS/Language.png" -a -s "$SHOTS/MainMenu.png" ]
check "nothing missing in the log" [ -z "$(faults "$W/game/log.txt")" ]

echo "== a scripted session: New Career to the game menu, a match to full time"
S="$ROOT/session"
game_copy "$S"
part() { cat "tests/road/$1.txt"; }
{
  part new-career
  cat tests/app/scripts/club-trial.txt
  part first-contract
  echo "until worldmap 300"
  part handlers; part dilemma; part interview; part skip-match
  echo "wait 20"; echo "end"
  sed 's/@DAY@/1/g' tests/road/played-match.txt | sed -n '1,/^shot shots\/KickOff1.png/p'
  # Played live to the final whistle (skipped time would pass it by): a kick now and then takes
  # the restarts that wait for his kick.
  echo "until fulltime 600"
  part match-handlers
  echo "on match wait 300"
  echo "on match shot shots/Playing.png"
  echo "on match key 90"
  echo "wait 20"; echo "end"
  echo "expect fulltime"
  echo "shot shots/FullTime.png"
} >"$S/script.txt"
set +e
# Drawn offscreen, as the Linux scripted runs are: the real window, its frames and its events are
# what the window's and the launcher's checks look at. Each of the session's frames shown through
# wine's window on the virtual display costs about three times its drawing (the whole session took
# ten minutes that way, three and a half offscreen).
(cd "$S" && SDL_VIDEODRIVER=offscreen timeout 1800 "$WINE" "$S/game/rod5_brasko.exe" --script script.txt \
  >"$S/out.txt" 2>&1)
src=$?
set -e
for f in MainMenu NewPlayer Home WorldMap1 Kits1 KickOff1 Playing FullTime; do
  [ -f "$S/shots/$f.png" ] && cp "$S/shots/$f.png" "$SHOTS/Session$f.png"
done
check "the session ends with exit code 0" [ "$src" = 0 ]
check "the game menu reached" grep -q 'SetActive:home' "$S/game/log.txt"
check "the match played to full time" [ -s "$S/shots/FullTime.png" ]
check "nothing missing in the session's log" [ -z "$(faults "$S/game/log.txt")" ]
faults "$S/game/log.txt" | sed 's/^/      /'

echo "== each game loads a save the other game wrote"
# The Linux game loads the career the Windows session saved; the Windows game loads one the
# Linux game saved (the road's midseason career). Each is loaded from the main menu and reaches
# the career's home screen.
cat >"$ROOT/load.txt" <<'EOF'
wait 10
press en
wait 40
expect mainmenu
press mainmenu_loadgame
wait 20
press btn_LoadGame
wait 40
expect home
shot shots/Loaded.png
quit
EOF
XL="$ROOT/load-on-linux"
mkdir -p "$XL/User/Save" "$XL/game"
cp -r "$BUILD/game/." "$XL/game/"
rm -f "$XL/game/log.txt"
printf 'saveloc=%s\r\ndebug=1\r\nopengl=0\r\n' "$XL/User/" >"$XL/game/Settings/Settings.txt"
cp "$S"/User/Save/*.sav "$XL/User/Save/" 2>/dev/null || true
cp "$ROOT/load.txt" "$XL/script.txt"
set +e
(cd "$XL" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 300 "$XL/game/rod5_brasko" --script script.txt \
  >"$XL/out.txt" 2>&1)
xlrc=$?
set -e
check "the Linux game loads the Windows game's save" [ "$xlrc" = 0 -a -s "$XL/shots/Loaded.png" ]
XW="$ROOT/load-on-windows"
game_copy "$XW"
mkdir -p "$XW/User/Save"
cp tests/data/road/Defender.sav "$XW/User/Save/"
cp "$ROOT/load.txt" "$XW/script.txt"
set +e
(cd "$XW" && timeout 600 "$WINE" "$XW/game/rod5_brasko.exe" --script script.txt >"$XW/out.txt" 2>&1)
xwrc=$?
set -e
check "the Windows game loads the Linux game's save" [ "$xwrc" = 0 -a -s "$XW/shots/Loaded.png" ]
if [ -f "$XL/shots/Loaded.png" ]; then cp "$XL/shots/Loaded.png" "$SHOTS/LinuxLoadsWindowsSave.png"; fi
if [ -f "$XW/shots/Loaded.png" ]; then cp "$XW/shots/Loaded.png" "$SHOTS/WindowsLoadsLinuxSave.png"; fi

echo "== the launcher refills and starts the real game"
# A player's install: the game folder with the base program ROD5.exe, and two below it the
# launcher with a release of the stripped game, signed with a key made for this run. The game
# runs from the launcher's folder, so its media and libraries are put beside it.
LR="$ROOT/launcher"
G="$LR/Kickvale"
L="$G/mods/loader"
mkdir -p "$L/Settings"
x86_64-w64-mingw32-strip -o "$LR/rod5_brasko.exe" "$WIN/game/rod5_brasko.exe"
cp "$LR/rod5_brasko.exe" "$G/ROD5.exe"
cp -r "$WIN/game/GameMedia" "$WIN/game/EngineMedia" "$G/"
cp -r "$WIN/game/GameMedia" "$WIN/game/EngineMedia" "$WIN/game/"*.dll "$L/"
cp "$WIN/src/launcher/windows/rod5-mod-loader.exe" "$L/"
openssl genpkey -quiet -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$LR/release.pem"
"$BUILD/tools/release/kv_release" "$LR/rod5_brasko.exe" "$LR/release.pem" "$LR/release" v1 >/dev/null
cp "$LR/release/rod5_brasko.stripped" "$L/rod5_brasko.exe.stripped"
cp "$LR/release/refill.bin" "$L/"
printf 'saveloc=%s\r\ndebug=1\r\nopengl=0\r\nnettimeout=3\r\n' "Z:$LR/User" >"$L/Settings/Settings.txt"
(cd "$L" && timeout 600 "$WINE" "$L/rod5-mod-loader.exe" >"$LR/out.txt" 2>&1) &
LPID=$!
for _ in $(seq 600); do
  grep -qs 'SetActive:language' "$L/log.txt" && break
  kill -0 $LPID 2>/dev/null || break
  sleep 0.5
done
sleep 2
grab "$SHOTS/LauncherGame.png" || true
# The player closes the game's window with Alt+F4: a real key press on the virtual display.
GWIN=$(xdotool search --classname 'rod5_brasko.exe' 2>/dev/null | tail -n 1)
if [ -n "$GWIN" ]; then
  xdotool windowactivate --sync "$GWIN" 2>/dev/null || xdotool windowfocus --sync "$GWIN" 2>/dev/null || true
  xdotool key --window "$GWIN" --clearmodifiers alt+F4 || true
fi
set +e
wait $LPID
lrc=$?
set -e
check "the launcher rebuilt the release's game" [ "$(sha256sum <"$L/rod5_brasko.exe" 2>/dev/null)" = "$(sha256sum <"$LR/rod5_brasko.exe")" ]
check "no temporary left" [ ! -e "$L/rod5_brasko.exe.new" ]
check "the real game started from it: the language screen" grep -qs 'SetActive:language' "$L/log.txt"
check "the game's window closed by Alt+F4" [ -n "$GWIN" ]
check "the launcher ends with the game's exit code (0)" [ "$lrc" = 0 ]

if [ "$KV_PACKAGE" = 1 ]; then
  echo "== the package"
  P="$ROOT/package/Kickvale 5"
  mkdir -p "$P"
  cp "$WIN/game/rod5_brasko.exe" "$WIN/game/"*.dll "$P/"
  cp -r "$WIN/game/GameMedia" "$WIN/game/EngineMedia" "$WIN/game/Settings" "$P/"
  x86_64-w64-mingw32-strip "$P/rod5_brasko.exe"
  rm -f "$PWD/$WIN/Kickvale5-windows.zip"
  (cd "$ROOT/package" && cmake -E tar cf "$PWD/../../Kickvale5-windows.zip" --format=zip "Kickvale 5")
  # Unpacked elsewhere, it starts and shows the main menu.
  U="$ROOT/unpacked"
  mkdir -p "$U"
  (cd "$U" && cmake -E tar xf "$PWD/../../Kickvale5-windows.zip")
  printf 'wait 30\nexpect language\npress en\nwait 40\nexpect mainmenu\n' >"$U/script.txt"
  set +e
  (cd "$U" && timeout 300 "$WINE" "$U/Kickvale 5/rod5_brasko.exe" --script script.txt >"$U/out.txt" 2>&1)
  prc=$?
  set -e
  check "the unpacked game reaches the main menu" [ "$prc" = 0 ]
  echo "      $WIN/Kickvale5-windows.zip: $(du -h "$WIN/Kickvale5-windows.zip" | cut -f1)"
fi

echo "== $fails failed"
[ "$fails" = 0 ]
