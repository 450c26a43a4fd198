#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it from its runnable folder (build/game).
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the game and what it needs (its media and embedded assets): no tests or benchmarks.
bash scripts/build.sh kv_playable
# The game changes to its own folder, so it can be started from anywhere.
exec "${BUILD_DIR:-build}/game/rod5_brasko"
