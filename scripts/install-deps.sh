#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Safe to run again: apt-get skips what is already there.
#   scripts/install-deps.sh           the build, the game and the tests
#   scripts/install-deps.sh --fuzz    also clang and its libFuzzer runtime (scripts/fuzz.sh)
#   scripts/install-deps.sh --screenshots  also ImageMagick (scripts/phone-screenshots.sh, grabs under Xvfb)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git lld
  dpkg-dev file
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
  libspdlog-dev libcli11-dev
  xvfb xauth x11-utils xdotool openbox
  sqlite3
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi
if [ "${1:-}" = "--screenshots" ]; then
  PACKAGES+=(imagemagick)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
