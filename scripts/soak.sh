#!/usr/bin/env bash
# Sanitizer soak: plays autopilot matches headless on the AddressSanitizer +
# UndefinedBehaviorSanitizer build (float-cast-overflow included) and fails on
# any report, a crash or a run that did not finish.
#   scripts/soak.sh MATCHES [BUILD_DIR]     (default build-asan/, MATCHES = 20)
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
soak_run() {
  local run=$1 n=$2 log=$WORK/run-$1.log got
  if ! "$BIN" --headless --matches "$n" --data-dir "$WORK/data-$run" > "$log" 2>&1; then
    echo "soak: run $run ($n matches) failed:"
    tail -n 60 "$log"
    return 1
  fi
  if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log"; then
    echo "soak: run $run has a sanitizer report:"
    grep -m1 -A40 -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log"
    return 1
  fi
  got=$(grep -cE "^match [0-9]+:" "$log" || true)
  [ "$got" -eq "$n" ] || { echo "soak: run $run played $got of $n matches"; tail -n 20 "$log"; return 1; }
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
wait
for ((r = 1; r <= run; r++)); do
  [ "$(tail -n 1 "$WORK/run-$r.result")" = ok ] || { cat "$WORK/run-$r.result" >&2; exit 1; }
done
echo "soak: $played autopilot matches in $run runs under the sanitizers, no report"
