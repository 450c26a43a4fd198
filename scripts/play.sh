#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it from its runnable folder (build/game).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# The game changes to its own folder, so it can be started from anywhere.
exec "${BUILD_DIR:-build}/game/rod5_brasko"
