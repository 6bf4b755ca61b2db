#!/usr/bin/env bash
# Kills placed with gdb at the commit points of the meta-game: the game runs
# under gdb, a breakpoint stops it at the Nth pass through one point of a
# chest, a store purchase, the progress box or a won level, gdb SIGKILLs it
# there, and the store must hold exactly what the traces announced (the checks
# of scripts/kill-test.sh): a key is never spent without its reward, coins
# never without their car, a box never emptied without its car, and the won
# level's key is stored (and traced) before its screen shows.
#   scripts/commit-kill-test.sh [BUILD_DIR]     (default build/; needs gdb)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build}/bin/wreckyard
[ -x "$BIN" ] || { echo "commit-kill-test: no $BIN (build first)" >&2; exit 2; }
command -v gdb > /dev/null || { echo "commit-kill-test: needs gdb (apt-get install gdb)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

BASE=$(mktemp -d /tmp/wy-commit-kill.XXXXXX)
keep=0
trap '[ "$keep" = 1 ] || rm -rf "$BASE"' EXIT
RANDOM=${KILL_TEST_SEED:-7}
SEED=11  # the autopilot wins its first match on a fresh folder: a chest comes soon
fail() { echo "commit-kill-test: $1 ($kind): $2 (logs, traces and data kept in $WORK)" >&2; keep=1; exit 1; }
source scripts/store-checks.sh

# kind, function, which pass (1 the first), what is between the writes there.
POINTS=(
  "chests Game::UIChestElement::Pay 1 a chest before its key is spent"
  "chests Game::RewardReceiverHandler::ReceiveChest 1 a chest's key spent, its reward not yet given"
  "chests Velmor::SkinSystem::SkinSystem::SelectSkin 2 a chest's car owned, not yet selected"
  "chests Engine::PrefsStore::EndOutermost 3 a meta-game commit about to land"
  "store Velmor::SkinSystem::Skin::SetAvailable 1 a purchase's coins spent, the car not yet owned"
  "store Engine::PrefsStore::EndOutermost 2 a purchase about to commit"
  "autopilot Game::RewardReceiverHandler::OnOpened 1 the box opened, its car not yet owned"
  "autopilot Game::Fillbox::SetProgress 1 a kill filling the box"
  "chests Game::UILevelCompleted::Show 1 the won level's screen, the win decided 1.6 s before"
)
points=0
for point in "${POINTS[@]}"; do
  read -r kind func pass what <<< "$point"
  points=$((points + 1))
  WORK=$BASE/$points  # each kill on a fresh folder
  mkdir -p "$WORK"
  trace=$WORK/trace.jsonl
  begin_run "$points" "$trace" --matches 40 --seed "$SEED"
  # Stop at the pass asked for, kill the game there (gdb's kill is a SIGKILL), leave.
  timeout 300 gdb -q -batch -nx -ex "set pagination off" -ex "set breakpoint pending on" \
    -ex "handle SIGPIPE nostop noprint pass" -ex "break $func" -ex "ignore 1 $((pass - 1))" -ex run -ex kill \
    --args "$BIN" "${ARGS[@]}" > "$WORK/gdb.log" 2>&1 || true
  grep -qE "(^|hit )Breakpoint 1, " "$WORK/gdb.log" ||
    fail "$points" "the run never reached $func (pass $pass): $(tail -n 3 "$WORK/gdb.log" | tr '\n' ' ')"
  check "$points" "$trace"
  if [ "$func" = Game::UILevelCompleted::Show ]; then
    # The key is the win's: traced (so stored) after the last win, before its screen.
    awk '/"name":"level-completed"/ { won = 1; key = 0 } won && /"kind":"currency","type":"Keys"/ { key = 1 }
         END { exit !(won && key) }' "$trace" || fail "$points" "the won level's key was not stored before its screen"
  fi
  echo "commit-kill-test: killed at $what ($func, pass $pass): nothing lost"
done
echo "commit-kill-test: $points kills at commit points of a chest, a purchase, a box and a won level; nothing lost"
