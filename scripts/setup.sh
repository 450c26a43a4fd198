#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when some are missing.
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev
  libsdl2-dev libopenal-dev libminizip-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev
  libvorbis-dev libfreetype-dev fonts-dejavu-core fonts-roboto-unhinted xvfb xauth x11-utils python3
  libcurl4-openssl-dev libssl-dev libx11-dev libxext-dev openssl ca-certificates)
# Callers that need more (scripts/fuzz.sh) name their extra packages as arguments.
PKGS+=("$@")
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
