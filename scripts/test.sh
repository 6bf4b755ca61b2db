#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test under CTest.
#   scripts/test.sh              the normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer in build-asan/
#   WY_JOBS=N                    build and test with N jobs (default: every core)
#   WY_CMAKE_ARGS="..."          more options for the configure (CI: -DWY_CI_BUILD=ON)
#   WY_KILL_TEST_RUNS=N          runs of the kill test after the tests (default 50; 0 skips it)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR=build
EXTRA=()
if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR=build-asan
  EXTRA=(-DWY_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi

JOBS=${WY_JOBS:-$(nproc)}
read -ra MORE <<< "${WY_CMAKE_ARGS:-}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${EXTRA[@]}" "${MORE[@]}"
cmake --build "$BUILD_DIR" -j "$JOBS"

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 600

# Kill durability of the saved progress (the normal build only: it plays real matches).
if [ "$BUILD_DIR" = build ] && [ "${WY_KILL_TEST_RUNS:-50}" -gt 0 ]; then
  bash scripts/kill-test.sh "${WY_KILL_TEST_RUNS:-50}" "$BUILD_DIR"
fi
