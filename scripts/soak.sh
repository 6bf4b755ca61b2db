#!/usr/bin/env bash
# Sanitizer soak: plays autopilot matches headless on the AddressSanitizer +
# UndefinedBehaviorSanitizer build (float-cast-overflow included), each process
# on a seed of its own, and the scripts of scripts/soak/ (won levels, chests,
# the store, the settings: the meta-game the autopilot does not reach), and
# fails on any report, a crash, a run that did not finish or a scripted run
# whose trace lacks what it played for.
#   scripts/soak.sh MATCHES [BUILD_DIR]     (default build-asan/, MATCHES = 20)
#   (a round of the scripts for every 20 matches, at least one)
# Builds build-asan/ first when it is the default folder. WY_JOBS=N: jobs for that build and
# processes played at once (default every core).
set -euo pipefail
cd "$(dirname "$0")/.."
MATCHES=${1:-20}
DIR=${2:-build-asan}
if [ -z "${2:-}" ]; then
  cmake -S . -B "$DIR" -G Ninja -DWY_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug > /dev/null
  cmake --build "$DIR" -j "${WY_JOBS:-$(nproc)}" --target wreckyard
fi
BIN=$DIR/bin/wreckyard
[ -x "$BIN" ] || { echo "soak: no $BIN" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

WORK=$(mktemp -d /tmp/wy-soak.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
# Several matches a process (the state carries from one match to the next, as
# in play), a fresh data folder for each process; as many processes at once as
# there are cores (WY_JOBS).
PER_RUN=5
# Plays run $1 of $2 matches; says what went wrong in its .result file.
SEED_BASE=${SOAK_SEED:-$(date +%s)}
# A sanitizer report in a run's log: says so and fails.
reported() {
  if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$1"; then
    echo "soak: $2 has a sanitizer report:"
    grep -m1 -A40 -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$1"
    return 0
  fi
  return 1
}
soak_run() {
  local run=$1 n=$2 log=$WORK/run-$1.log got seed=$((SEED_BASE + $1))
  if ! "$BIN" --headless --seed "$seed" --matches "$n" --data-dir "$WORK/data-$run" > "$log" 2>&1; then
    echo "soak: run $run ($n matches, seed $seed) failed:"
    tail -n 60 "$log"
    return 1
  fi
  reported "$log" "run $run (seed $seed)" && return 1
  got=$(grep -cE "^match [0-9]+:" "$log" || true)
  [ "$got" -eq "$n" ] || { echo "soak: run $run played $got of $n matches"; tail -n 20 "$log"; return 1; }
  echo ok
}
# Plays a script of scripts/soak/ on a fresh folder; its trace must show what the script is for.
script_run() {
  local script=$1 tag=$2 name log trace seed=$((SEED_BASE + 1000 + $2)) kind
  name=$(basename "$script" .json)
  log=$WORK/script-$tag.log trace=$WORK/script-$tag.jsonl
  if ! "$BIN" --headless --debug-panel --seed "$seed" --script "$script" --trace "$trace" \
       --data-dir "$WORK/script-data-$tag" > "$log" 2>&1; then
    echo "soak: $name (seed $seed) failed:"
    tail -n 60 "$log"
    return 1
  fi
  reported "$log" "$name (seed $seed)" && return 1
  # What each script plays for: its "//expects" pairs FIELD=VALUE, each a field of some trace line.
  for pair in $(sed -n 's/.*"\/\/expects": "\([^"]*\)".*/\1/p' "$script"); do
    grep -qF "\"${pair%%=*}\":\"${pair#*=}\"" "$trace" || { echo "soak: $name (seed $seed) never shows $pair"; return 1; }
  done
  echo ok
}
LANES=${WY_JOBS:-$(nproc)}
played=0 run=0
while [ "$played" -lt "$MATCHES" ]; do
  run=$((run + 1))
  n=$((MATCHES - played < PER_RUN ? MATCHES - played : PER_RUN))
  while [ "$(jobs -rp | wc -l)" -ge "$LANES" ]; do wait -n || true; done
  soak_run "$run" "$n" > "$WORK/run-$run.result" 2>&1 &
  played=$((played + n))
done
rounds=$(( (MATCHES + 19) / 20 ))
scripted=0
for ((round = 1; round <= rounds; round++)); do
  for script in scripts/soak/*.json; do
    scripted=$((scripted + 1))
    while [ "$(jobs -rp | wc -l)" -ge "$LANES" ]; do wait -n || true; done
    script_run "$script" "$scripted" > "$WORK/script-$scripted.result" 2>&1 &
  done
done
wait
for ((r = 1; r <= run; r++)); do
  [ "$(tail -n 1 "$WORK/run-$r.result")" = ok ] || { cat "$WORK/run-$r.result" >&2; exit 1; }
done
for ((s = 1; s <= scripted; s++)); do
  [ "$(tail -n 1 "$WORK/script-$s.result")" = ok ] || { cat "$WORK/script-$s.result" >&2; exit 1; }
done
echo "soak: $played autopilot matches in $run runs and $scripted scripted runs (seeds from $SEED_BASE) under the sanitizers, no report"
