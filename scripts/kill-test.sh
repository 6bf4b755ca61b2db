#!/usr/bin/env bash
# Kill durability: plays headless autopilot matches on one data folder and
# SIGKILLs each run at a random moment, then checks that both SQLite files pass
# integrity_check, that the level pair is one the game announced (never a
# number with another arena), that it never goes backwards, and that nothing
# the trace announced is lost: the level reached, every currency's amount, the
# fillbox's rounds and progress.
#   scripts/kill-test.sh N [BUILD_DIR]     (default build/, N = 50)
# A run plays more matches than it has time for, so every kill lands in play
# (or in start-up); one that ends by itself with an error fails the test.
set -euo pipefail
cd "$(dirname "$0")/.."
N=${1:-50}
BIN=${2:-build}/bin/wreckyard
[ -x "$BIN" ] || { echo "kill-test: no $BIN (build first)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

WORK=$(mktemp -d /tmp/wy-kill.XXXXXX)
keep=0
trap '[ "$keep" = 1 ] || rm -rf "$WORK"' EXIT
DATA=$WORK/data
PAIRS=$WORK/announced   # "num raw" pairs the game announced, one a line
echo "0 0" > "$PAIRS"
RANDOM=${KILL_TEST_SEED:-$$}
last_num=0 killed=0
fail() { echo "kill-test: run $1: $2 (logs, traces and data kept in $WORK)" >&2; keep=1; exit 1; }
stored() { sqlite3 "$DATA/prefs.sqlite" "SELECT value FROM prefs WHERE key = '$1';"; }
# a >= b for decimal numbers (a missing value is 0)
at_least() { awk -v a="${1:-0}" -v b="${2:-0}" 'BEGIN { exit !(a + 0 >= b - 0.0001) }'; }

for ((run = 1; run <= N; run++)); do
  trace=$WORK/trace-$run.jsonl
  "$BIN" --headless --matches 1000 --data-dir "$DATA" --trace "$trace" > "$WORK/out-$run.log" 2>&1 &
  pid=$!
  # Anywhere from start-up to a few matches in (a match takes well under a second).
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

  for db in prefs analytics; do
    file=$DATA/$db.sqlite
    [ -f "$file" ] || continue
    check=$(sqlite3 "$file" "PRAGMA integrity_check;" 2>&1) || fail "$run" "$db: $check"
    [ "$check" = ok ] || fail "$run" "$db integrity_check: $check"
  done
  [ -f "$DATA/prefs.sqlite" ] || continue
  # The pairs this run announced, as stored ("level" lines) and as played
  # ("match" lines): "level" is the number shown (1-based).
  if [ -f "$trace" ]; then
    grep -oE '"kind":"(level|match","state":"running)","level":"[0-9]*","raw_level":[0-9]*' "$trace" |
      sed -E 's/.*"level":"([0-9]+)","raw_level":([0-9]+)/\1 \2/' |
      while read -r level raw; do echo "$((level - 1)) $raw"; done >> "$PAIRS" || true
  fi
  num=$(stored saved_level_num) raw=$(stored saved_level_raw)
  num=${num:-0} raw=${raw:-0}
  grep -qx "$num $raw" "$PAIRS" || fail "$run" "stored level pair ($num, $raw) is not one the game announced"
  [ "$num" -ge "$last_num" ] || fail "$run" "the level number went back from $last_num to $num"
  announced=$(awk 'END { print $1 }' "$PAIRS")
  [ "$num" -ge "$announced" ] || fail "$run" "the trace announced level number $announced, the store holds $num"
  last_num=$num

  [ -f "$trace" ] || continue
  # The autopilot only earns: each currency holds at least the last amount its trace showed.
  while read -r type amount; do
    have=$(stored "Currency_$type")
    at_least "$have" "$amount" || fail "$run" "the trace showed $amount $type, the store holds ${have:-nothing}"
  done < <(grep -oE '"kind":"currency","type":"[^"]*","amount":[-0-9.e+]*' "$trace" |
             sed -E 's/.*"type":"([^"]*)","amount":(.*)/\1 \2/' | awk '{ last[$1] = $2 } END { for (t in last) print t, last[t] }')
  # The fillbox: as many rounds as shown, and as far along once no round was added since.
  line=$(grep -oE '"kind":"fillbox","progress":[-0-9.e+]*,"steps":[0-9]*,"goal":[0-9]*,"rounds":[0-9]*' "$trace" | tail -n 1 || true)
  if [ -n "$line" ]; then
    progress=$(sed -E 's/.*"progress":([^,]*),.*/\1/' <<< "$line") rounds=$(sed -E 's/.*"rounds":([0-9]+).*/\1/' <<< "$line")
    have_rounds=$(stored fillbox_passed_rounds_prefs) have_progress=$(stored fillbox_prefs)
    at_least "$have_rounds" "$rounds" || fail "$run" "the trace showed $rounds fillbox rounds, the store holds ${have_rounds:-none}"
    if [ "${have_rounds:-0}" -eq "$rounds" ]; then
      at_least "$have_progress" "$progress" ||
        fail "$run" "the trace showed fillbox progress $progress, the store holds ${have_progress:-none}"
    fi
  fi
done
echo "kill-test: $N runs, $killed of them killed while running; both stores sound, level pair consistent and" \
  "never lost (ended at level $((last_num + 1))), no announced amount lost"
