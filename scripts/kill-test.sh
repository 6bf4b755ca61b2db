#!/usr/bin/env bash
# Kill durability: plays the game headless on a data folder and SIGKILLs each
# run at a random moment, then checks that both SQLite files pass
# integrity_check, that the level pair is one the game announced (never a
# number with another arena) and never goes backwards, and that the store
# holds exactly what the traces announced: every currency its last traced
# amount ("currency" lines), and as owned skins the ones owned from the start
# with every owned flag a trace showed stored ("ownership" lines) applied, no
# more and no fewer; the fillbox keeps the rounds and progress shown.
#   scripts/kill-test.sh N [BUILD_DIR]     (default build/, N = 50)
# The runs take turns: the autopilot; the autopilot with two keys in hand, so
# that a win opens the chests; a script buying cars in the store; a script
# flipping the settings. Each kind has a data folder of its own. A run has
# more to do than time, so every kill lands while it plays (or in start-up);
# one that ends by itself with an error fails the test.
set -euo pipefail
cd "$(dirname "$0")/.."
N=${1:-50}
BIN=${2:-build}/bin/wreckyard
[ -x "$BIN" ] || { echo "kill-test: no $BIN (build first)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

WORK=$(mktemp -d /tmp/wy-kill.XXXXXX)
keep=${KILL_TEST_KEEP:-0}
trap '[ "$keep" = 1 ] || rm -rf "$WORK"' EXIT
RANDOM=${KILL_TEST_SEED:-$$}
killed=0

fail() { echo "kill-test: run $1 ($kind): $2 (logs, traces and data kept in $WORK)" >&2; keep=1; exit 1; }
source scripts/store-checks.sh

for ((run = 1; run <= N; run++)); do
  kind=${KINDS[$(((run - 1) % ${#KINDS[@]}))]}
  trace=$WORK/trace-$run.jsonl
  begin_run "$run" "$trace" --matches 1000
  "$BIN" "${ARGS[@]}" > "$WORK/out-$run.log" 2>&1 &
  pid=$!
  # Anywhere from start-up to a few matches (or many purchases) in.
  sleep "$((RANDOM % 3)).$(printf %03d $((RANDOM % 1000)))"
  kill -KILL "$pid" 2> /dev/null || true
  rc=0
  wait "$pid" 2> /dev/null || rc=$?
  if [ "$rc" -eq 137 ]; then
    killed=$((killed + 1))
  elif [ "$rc" -ne 0 ]; then
    tail -n 20 "$WORK/out-$run.log" >&2
    fail "$run" "the game stopped by itself with status $rc"
  fi
  check "$run" "$trace"
done
echo "kill-test: $N runs (${KINDS[*]} in turn), $killed of them killed while running; both stores sound, level pairs" \
  "consistent and never lost, every currency, key and skin exactly as the traces announced"
