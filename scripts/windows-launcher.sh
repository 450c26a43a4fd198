#!/usr/bin/env bash
# Cross-builds the Windows launcher with mingw-w64 and checks it under wine64 on a virtual
# display: the window, Alt+F4, the refill, the settings and libraries, the exit code, a game
# without a window, and every error box. scripts/windows.sh checks the launcher with the real game.
# Prints one line per check; exits non-zero when any fails.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
WIN=${WIN_BUILD_DIR:-build-win}
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

if [ "${1:-}" != "--checks" ]; then
  PKGS=(g++-mingw-w64-x86-64 wine64)
  missing=()
  for p in "${PKGS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  fi
  bash scripts/setup.sh
  # The release tool comes from the Linux build.
  [ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$BUILD" -j "${JOBS:-4}" --target kv_release
  cmake -S . -B "$WIN" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
  cmake --build "$WIN" -j "${JOBS:-4}"
  export WINEPREFIX="$PWD/$WIN/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # Every wine process of ours ends with the run, whatever happens.
  trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --checks
  exit $?
fi

BIN="$PWD/$WIN/src/launcher/windows"
ROOT="$PWD/$WIN/checks"
rm -rf "$ROOT"
mkdir -p "$ROOT"
if [ ! -d "$WINEPREFIX/drive_c" ]; then
  "$WINE" wineboot -i >/dev/null 2>&1 || true
  "$WINESERVER" -w
fi

# A release of the stand-in game, signed with a key made for this run.
openssl genpkey -quiet -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$ROOT/release.pem"
"$BUILD/tools/release/kv_release" "$BIN/kv_testgame.exe" "$ROOT/release.pem" "$ROOT/release" v1 >/dev/null
TARGET=$(sha256sum "$BIN/kv_testgame.exe" | cut -d' ' -f1)

fails=0
check() {
  local name=$1
  shift
  if "$@"; then echo "ok    $name"; else echo "FAIL  $name"; fails=$((fails + 1)); fi
}
# A fresh install: the base program in the game folder, the launcher and the release two below.
install() {
  G="$ROOT/$1/Kickvale"
  L="$G/mods/loader"
  mkdir -p "$L"
  cp "$BIN/kv_testgame.exe" "$G/ROD5.exe"
  cp "$BIN/rod5-mod-loader.exe" "$L/"
  cp "$ROOT/release/rod5_brasko.stripped" "$L/rod5_brasko.exe.stripped"
  cp "$ROOT/release/refill.bin" "$L/"
  printf 'window=1\ndelay=500\nlife=1500\nexit=7\n' >"$G/testgame.txt"
}
launch() {
  timeout 300 "$WINE" "$L/rod5-mod-loader.exe" >/dev/null 2>&1 &
  LPID=$!
}
finish() {
  set +e
  wait "$LPID"
  CODE=$?
  set -e
}
probe() { "$WINE" "$BIN/kv_probe.exe" "$@" 2>/dev/null | tr -d '\r'; }
has() { grep -qxF "$1" <<<"$2"; }
nofiles() { [ ! -f "$1" ] && [ ! -f "$2" ]; }
digest() { sha256sum "$1" 2>/dev/null | cut -d' ' -f1; }

echo "== first run"
install first
echo mine >"$L/steam_api.dll"
echo theirs >"$G/steam_api.dll"
echo theirs >"$G/OpenAL32.dll"
launch
out=$(probe launcher 60) || true
sed 's/^/      /' <<<"$out"
check "window title \"Kickvale 5\"" has "title=Kickvale 5" "$out"
check "window 440 x 130" has "size=440x130" "$out"
check "window centred in the work area" has "centred=yes" "$out"
check "pop-up with caption, no system menu, top-most" has "popup=yes caption=yes sysmenu=no topmost=yes" "$out"
check "progress bar child" has "bar=yes" "$out"
check "Alt+F4 does nothing" [ "$(probe altf4)" = open ]
out=$(probe hidden 60) || true
sed 's/^/      /' <<<"$out"
check "hidden once the game shows its window" has "game window shown=yes" "$out"
finish
check "exit code is the game's (7)" [ "$CODE" = 7 ]
check "rebuilt rod5_brasko.exe has the target digest" [ "$(digest "$L/rod5_brasko.exe")" = "$TARGET" ]
check "no temporary left" [ ! -e "$L/rod5_brasko.exe.new" ]
check "default settings written, 74 bytes" [ "$(stat -c %s "$L/Settings/Settings.txt")" = 74 ]
check "default settings text" [ "$(printf 'saveloc=0\r\ndebug=0\r\nopengl=1\r\nfullnames=0\r\nnettimeout=5\r\nport=0\r\nproxy=0\r\n' | digest /dev/stdin)" = "$(digest "$L/Settings/Settings.txt")" ]
check "library beside the launcher left alone" [ "$(cat "$L/steam_api.dll")" = mine ]
check "missing library copied from the game folder" [ "$(cat "$L/OpenAL32.dll")" = theirs ]
check "library missing in both places stays missing" [ ! -e "$L/steamstub.dll" ]

echo "== second run: the game is current"
echo "my settings" >"$L/Settings/Settings.txt"
rm "$G/ROD5.exe" "$L/rod5_brasko.exe.stripped"  # a rebuild would fail without them
printf 'window=1\nlife=500\nexit=5\n' >"$G/testgame.txt"
launch
finish
check "starts without a rebuild, exit code 5" [ "$CODE" = 5 ]
check "existing settings file left alone" [ "$(cat "$L/Settings/Settings.txt")" = "my settings" ]

echo "== a game that never shows a window (about a minute)"
install nowindow
printf 'window=0\nlife=70000\nexit=3\n' >"$G/testgame.txt"
launch
probe launcher 60 >/dev/null || true
out=$(probe hidden 90) || true
sed 's/^/      /' <<<"$out"
secs=$(sed -n 's/^hidden after \([0-9]*\) s$/\1/p' <<<"$out")
check "launcher hides after the 1200 polls" [ "${secs:-0}" -ge 55 ]
finish
check "then waits for the game: exit code 3" [ "$CODE" = 3 ]

echo "== error boxes"
errorcase() {
  local name=$1 text=$2 spoil=$3
  install "error-$name"
  eval "$spoil"
  launch
  out=$(probe box 60) || true
  finish
  check "$name: box \"$text\"" has "text=$text" "$out"
  check "$name: box owned by the launcher window" has "box owned by the launcher=yes" "$out"
  check "$name: exit code 1" [ "$CODE" = 1 ]
  check "$name: no game program, no temporary" nofiles "$L/rod5_brasko.exe" "$L/rod5_brasko.exe.new"
}
errorcase "no manifest" "the loader files are incomplete (refill.bin missing)" 'rm "$L/refill.bin"'
errorcase "no base program" "cannot read your ROD5.exe next to the loader" 'rm "$G/ROD5.exe"'
errorcase "neither base nor stripped" "cannot read your ROD5.exe next to the loader" \
  'rm "$G/ROD5.exe" "$L/rod5_brasko.exe.stripped"'
errorcase "no stripped program" "the loader files are incomplete (stripped exe missing)" 'rm "$L/rod5_brasko.exe.stripped"'
errorcase "manifest of 75 bytes" "bad manifest" 'truncate -s 75 "$L/refill.bin"'
errorcase "another base program" "ROD5.exe assets not found" 'cp "$BIN/kv_probe.exe" "$G/ROD5.exe"'
errorcase "cannot write" "cannot write the game exe" 'mkdir "$L/rod5_brasko.exe.new"'
errorcase "cannot replace" "cannot replace the game exe" 'mkdir -p "$L/rod5_brasko.exe/in-the-way"'

echo "== release signatures through CNG"
openssl genpkey -quiet -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$ROOT/release-rsa.pem"
"$BUILD/tools/release/kv_release" "$BIN/kv_testgame.exe" "$ROOT/release-rsa.pem" "$ROOT/release-rsa" v1 >/dev/null
"$BUILD/tools/release/kv_release" --public-key "$ROOT/release.pem" >"$ROOT/ec.pub"
"$BUILD/tools/release/kv_release" --public-key "$ROOT/release-rsa.pem" >"$ROOT/rsa.pub"
verify() { "$WINE" "$BIN/kv_verify.exe" "$@" 2>/dev/null | tr -d '\r'; }
for scheme in ec rsa; do
  rel="$ROOT/release"
  other=rsa
  if [ $scheme = rsa ]; then rel="$ROOT/release-rsa"; other=ec; fi
  # The signature covers the tag with the manifest (SignedReleaseBytes).
  { printf 'rod5-release\nv1\n'; cat "$rel/refill.bin"; } >"$ROOT/signed.bin"
  { printf 'rod5-release\nv9\n'; cat "$rel/refill.bin"; } >"$ROOT/othertag.bin"
  cp "$ROOT/signed.bin" "$ROOT/tampered.bin"
  printf '\377' | dd of="$ROOT/tampered.bin" bs=1 seek=40 conv=notrunc 2>/dev/null
  check "$scheme: the release's signature verifies" [ "$(verify "$ROOT/$scheme.pub" "$ROOT/signed.bin" "$rel/refill.bin.sig")" = verified ]
  check "$scheme: a changed manifest is refused" [ "$(verify "$ROOT/$scheme.pub" "$ROOT/tampered.bin" "$rel/refill.bin.sig")" = refused ]
  check "$scheme: another tag is refused" [ "$(verify "$ROOT/$scheme.pub" "$ROOT/othertag.bin" "$rel/refill.bin.sig")" = refused ]
  check "$scheme: another key is refused" [ "$(verify "$ROOT/$other.pub" "$ROOT/signed.bin" "$rel/refill.bin.sig")" = refused ]
done

echo "== $fails failed"
[ "$fails" = 0 ]
