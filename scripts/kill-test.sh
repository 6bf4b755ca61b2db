#!/usr/bin/env bash
# Kill durability: plays headless autopilot matches on one data folder and
# SIGKILLs each run at a random moment, then checks that both SQLite files pass
# integrity_check, that the level pair is one the game announced (never a
# number with another arena), that it never goes backwards, and that no level
# the trace announced as reached is lost.
#   scripts/kill-test.sh N [BUILD_DIR]     (default build/, N = 50)
set -euo pipefail
cd "$(dirname "$0")/.."
N=${1:-50}
BIN=${2:-build}/bin/wreckyard
[ -x "$BIN" ] || { echo "kill-test: no $BIN (build first)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

WORK=$(mktemp -d /tmp/wy-kill.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
DATA=$WORK/data
PAIRS=$WORK/announced   # "num raw" pairs the game announced, one a line
echo "0 0" > "$PAIRS"
RANDOM=${KILL_TEST_SEED:-$$}
last_num=0
fail() { echo "kill-test: run $1: $2" >&2; exit 1; }

for ((run = 1; run <= N; run++)); do
  trace=$WORK/trace-$run.jsonl
  "$BIN" --headless --matches 3 --data-dir "$DATA" --trace "$trace" > "$WORK/out-$run.log" 2>&1 &
  pid=$!
  # Anywhere from start-up to well into the first matches.
  sleep "$((RANDOM % 5)).$((RANDOM % 1000))"
  kill -KILL "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true

  for db in prefs analytics; do
    file=$DATA/$db.sqlite
    [ -f "$file" ] || continue
    check=$(sqlite3 "$file" "PRAGMA integrity_check;" 2>&1) || fail "$run" "$db: $check"
    [ "$check" = ok ] || fail "$run" "$db integrity_check: $check"
  done
  [ -f "$DATA/prefs.sqlite" ] || continue
  # The pairs this run announced: "level" is the number shown (1-based).
  if [ -f "$trace" ]; then
    grep -o '"kind":"match","state":"running","level":"[0-9]*","raw_level":[0-9]*' "$trace" |
      sed -E 's/.*"level":"([0-9]+)","raw_level":([0-9]+)/\1 \2/' |
      while read -r level raw; do echo "$((level - 1)) $raw"; done >> "$PAIRS" || true
  fi
  read -r num raw < <(sqlite3 -separator ' ' "$DATA/prefs.sqlite" \
    "SELECT (SELECT value FROM prefs WHERE key = 'saved_level_num'), (SELECT value FROM prefs WHERE key = 'saved_level_raw');")
  num=${num:-0} raw=${raw:-0}
  grep -qx "$num $raw" "$PAIRS" || fail "$run" "stored level pair ($num, $raw) is not one the game announced"
  [ "$num" -ge "$last_num" ] || fail "$run" "the level number went back from $last_num to $num"
  announced=$(awk 'END { print $1 }' "$PAIRS")
  [ "$num" -ge "$announced" ] || fail "$run" "the trace announced level number $announced, the store holds $num"
  last_num=$num
done
echo "kill-test: $N runs killed; both stores sound, level pair consistent and never lost (ended at level $((last_num + 1)))"
