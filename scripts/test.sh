#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test. Non-zero exit on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1
cd "${BUILD_DIR:-build}"
ctest --no-tests=error --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600
