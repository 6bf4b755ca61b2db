#!/usr/bin/env bash
# Builds the game's Debian package, build/wreckyard_<version>_<arch>.deb (the
# architecture is the toolchain's), from the build tree (configured here when
# there is none yet; an existing one, CI's, is reused).
#   scripts/package.sh           build the package
#   scripts/package.sh --check   and then unpack it into a scratch root (dpkg -x) and play a headless
#                                match from the unpacked files alone, far from the source tree
#   WY_JOBS=N, WY_CMAKE_ARGS="..." as for scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR=build
JOBS=${WY_JOBS:-$(nproc)}
read -ra MORE <<< "${WY_CMAKE_ARGS:-}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${MORE[@]}" > /dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target wreckyard
rm -f "$BUILD_DIR"/wreckyard_*.deb
(cd "$BUILD_DIR" && cpack -G DEB --config CPackConfig.cmake > cpack.log) || { cat "$BUILD_DIR/cpack.log"; exit 1; }
DEB=$(ls "$BUILD_DIR"/wreckyard_*.deb)
echo "package: $DEB"
dpkg-deb --field "$DEB" Package Version Architecture Depends

[ "${1:-}" = "--check" ] || exit 0

ROOT=$(mktemp -d /tmp/wy-package.XXXXXX)
trap 'rm -rf "$ROOT"' EXIT
dpkg -x "$DEB" "$ROOT"
for f in usr/bin/wreckyard usr/share/wreckyard/scenes/main.json usr/share/applications/wreckyard.desktop \
         usr/share/icons/hicolor/256x256/apps/wreckyard.png; do
  [ -e "$ROOT/$f" ] || { echo "the package lacks $f"; exit 1; }
done
BIN="$ROOT/usr/bin/wreckyard"
VERSION=$("$BIN" --version)
echo "$VERSION"
case "$VERSION" in
  "Wreckyard $(dpkg-deb --field "$DEB" Version) ("*")") ;;
  *) echo "--version does not say the package's version and a commit"; exit 1 ;;
esac
# From a folder of its own, with no way back to the source tree: the content must be the unpacked one.
cd "$ROOT"
SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$BIN" --headless --matches 1 --seed 7 --data-dir "$ROOT/data" \
  > "$ROOT/run.out" 2>&1 || { cat "$ROOT/run.out"; echo "the unpacked game did not play its match"; exit 1; }
grep -q "Content from $ROOT/usr/share/wreckyard" "$ROOT/data/logs/wreckyard.log" ||
  { cat "$ROOT/data/logs/wreckyard.log"; echo "the unpacked game did not play from its own content"; exit 1; }
grep "^1 match" "$ROOT/run.out"
echo "the unpacked package plays"
