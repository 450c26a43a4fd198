#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it from its runnable folder (build/game).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j "$JOBS"
# The game changes to its own folder, so it can be started from anywhere.
exec "$BUILD/game/rod5_brasko"
