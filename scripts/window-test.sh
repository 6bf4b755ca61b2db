#!/usr/bin/env bash
# The game's window on a real X server (Xvfb with a window manager): F11 fills
# the screen and gives the window back, the window comes back at the next
# launch as it was left (size and fullscreen), and minimising it mid-match
# opens the pause panel.
#   scripts/window-test.sh [BUILD_DIR]   (default build/; needs xvfb, openbox, xdotool, x11-utils)
#   WY_WINDOW_DISPLAY=N                  the display number to use (default: the first free one from 90)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
BIN="$BUILD_DIR/bin/wreckyard"

N=${WY_WINDOW_DISPLAY:-90}
if [ -z "${WY_WINDOW_DISPLAY:-}" ]; then
  while [ -e "/tmp/.X$N-lock" ] || [ -e "/tmp/.X11-unix/X$N" ]; do N=$((N + 1)); done
fi
export DISPLAY=":$N" ALSOFT_DRIVERS=null
unset SDL_VIDEODRIVER
WORK=$(mktemp -d /tmp/wy-window.XXXXXX)
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
Xvfb "$DISPLAY" -screen 0 1280x720x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
openbox > "$WORK/openbox.log" 2>&1 &
PIDS+=($!)
sleep 1

fail() { echo "window test: $*"; cat "$WORK"/game*.log 2>/dev/null | tail -20; exit 1; }
# "WIDTHxHEIGHT" of the game's window.
size() { xwininfo -name Wreckyard | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
launch() {  # launch NAME ARGS...: the game in its window, waiting until the window is there
  local name=$1; shift
  "$BIN" --data-dir "$WORK/data" "$@" > "$WORK/game-$name.log" 2>&1 &
  GAME=$!
  PIDS+=("$GAME")
  WINDOW=$(xdotool search --sync --name '^Wreckyard$' | head -1)
  sleep 2  # the loading screen and the menu
}
key() { xdotool windowactivate --sync "$WINDOW" > /dev/null 2>&1 || true; xdotool key --window "$WINDOW" "$1"; sleep 1.5; }
close() {  # as the player closes it: the window manager's close, the game stores its window and quits
  xdotool windowactivate --sync "$WINDOW" > /dev/null 2>&1 || true
  xdotool key --window "$WINDOW" alt+F4
  for _ in $(seq 100); do kill -0 "$GAME" 2>/dev/null || return 0; sleep 0.1; done
  fail "the game did not quit when its window was closed"
}

launch first --width 800 --height 500
[ "$(size)" = 800x500 ] || fail "the window opened at $(size), not 800x500"
key F11
[ "$(size)" = 1280x720 ] || fail "F11 left the window at $(size), not the whole 1280x720 screen"
key F11
[ "$(size)" = 800x500 ] || fail "F11 again gave back $(size), not 800x500"
key alt+Return
[ "$(size)" = 1280x720 ] || fail "Alt+Enter left the window at $(size), not the whole screen"
close
echo "window test: F11 and Alt+Enter toggle the desktop fullscreen"

launch second
[ "$(size)" = 1280x720 ] || fail "the second launch is at $(size), not fullscreen as the first was left"
key F11
[ "$(size)" = 800x500 ] || fail "out of fullscreen the second launch is at $(size), not the stored 800x500"
close
echo "window test: the next launch comes back fullscreen, and at the stored size out of it"

# Mid-match, minimising the window pauses the game.
cat > "$WORK/match.json" << 'JSON'
{"seed": 7, "end_at": 60, "steps": [{"at": 0.5, "click": "PrivacyAcceptButton"}, {"at": 1.0, "send": "start-clicked"}]}
JSON
launch third --script "$WORK/match.json" --trace "$WORK/trace.jsonl"
sleep 3
xdotool windowminimize "$WINDOW"
sleep 1.5
grep -q '"kind":"app".*"state":"focus_lost"' "$WORK/trace.jsonl" || fail "no focus_lost line after the window was minimised"
grep -q '"name":"PauseView","state":"shown"' "$WORK/trace.jsonl" || fail "the pause panel did not open when the window was minimised"
kill "$GAME"
echo "window test: a minimised window pauses the match"
