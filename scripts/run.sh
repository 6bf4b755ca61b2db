#!/usr/bin/env bash
# Installs what the game needs, builds it and plays: in a window when there is
# a display, else headless (matches on the autopilot, a report at the end).
# Any arguments go to the game: scripts/run.sh --headless --matches 3
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target wreckyard

if [ $# -gt 0 ]; then
  exec build/bin/wreckyard "$@"
elif [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/wreckyard
else
  echo "No display: playing headless (build/bin/wreckyard --help lists the options)."
  SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null exec build/bin/wreckyard --headless
fi
