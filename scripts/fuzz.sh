#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer
# + UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for SECONDS on its
# corpus, as many targets at once as there are cores (WY_JOBS); fails on a crash,
# a leak, undefined behaviour or a hang (an input that takes more than 10 s, and
# again when tried alone). New inputs the fuzzer finds stay in a scratch folder;
# an input that found a fault is kept as build-fuzz/findings/TARGET-crash-...:
# add it to tests/fuzz/corpus/TARGET/ with the mend, and the corpus test of
# every build runs it from then on.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 30 s, every target; WY_JOBS=N jobs)
#   WY_CMAKE_ARGS="..." more options for the configure (CI: -DWY_CI_BUILD=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-30}
shift || true
DIR=build-fuzz
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  for f in tests/fuzz/targets/fuzz_*.cpp; do t=$(basename "$f" .cpp); TARGETS+=("${t#fuzz_}"); done
fi

bash scripts/install-deps.sh --fuzz
# -O1 with line tables: quicker to build than -O2 -g, and still full stack traces.
read -ra MORE <<< "${WY_CMAKE_ARGS:-}"
CC=clang CXX=clang++ cmake -S . -B "$DIR" -G Ninja -DWY_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  "${MORE[@]}" > /dev/null
cmake --build "$DIR" -j "${WY_JOBS:-$(nproc)}" --target "${TARGETS[@]/#/fuzz-}"

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
WORK=$(mktemp -d /tmp/wy-fuzz.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export TMPDIR=$WORK  # the entry points' scratch files go with it
mkdir -p "$DIR/findings"
# Fuzzes one target for SECONDS_EACH; prints what it found. An input that stalls
# past the timeout but runs at once when tried again was a busy machine, not a
# hang: the target goes on for the rest of its time.
units() { grep -m1 -oE 'stat::number_of_executed_units: *[0-9]+' "$1" | grep -oE '[0-9]+$' || echo 0; }
fuzz_one() {
  local t=$1 log=$WORK/$t.log inputs=0 start=$SECONDS left unit
  mkdir -p "$WORK/$t"
  while left=$((SECONDS_EACH - (SECONDS - start))); [ "$left" -gt 0 ]; do
    # The scratch folder first: libFuzzer adds what it finds there, never to the project's corpus.
    if "$DIR/bin/fuzz-$t" "$WORK/$t" "tests/fuzz/corpus/$t" -max_total_time="$left" -timeout=10 \
         -rss_limit_mb=2048 -max_len=16384 -artifact_prefix="$DIR/findings/$t-" -print_final_stats=1 > "$log" 2>&1; then
      inputs=$((inputs + $(units "$log")))
      echo "fuzz: $t: $inputs inputs in ${SECONDS_EACH} s, nothing found"
      return 0
    fi
    unit=$(grep -m1 -oE 'Test unit written to [^ ]+' "$log" | awk '{ print $NF }' || true)
    if grep -q "ERROR: libFuzzer: timeout" "$log" && [ -f "$unit" ] &&
       "$DIR/bin/fuzz-$t" -timeout=10 -rss_limit_mb=2048 "$unit" > "$log.again" 2>&1; then
      inputs=$((inputs + $(units "$log")))
      echo "fuzz: $t: an input stalled past 10 s but ran at once when tried again (a busy machine); going on" >&2
      rm -f "$unit"
      continue
    fi
    echo "fuzz: $t FOUND A FAULT:"
    grep -m1 -B2 -A40 -E "ERROR: |runtime error:|Test unit written" "$log" || tail -n 60 "$log"
    return 1
  done
  echo "fuzz: $t: $inputs inputs in ${SECONDS_EACH} s, nothing found"
}

# The targets side by side, as many at once as there are cores (WY_JOBS).
LANES=${WY_JOBS:-$(nproc)}
for t in "${TARGETS[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$LANES" ]; do wait -n || true; done
  fuzz_one "$t" > "$WORK/$t.result" 2>&1 &
done
wait
failed=()
for t in "${TARGETS[@]}"; do
  if ! tail -n 1 "$WORK/$t.result" | grep -q "nothing found$"; then
    cat "$WORK/$t.result" >&2
    failed+=("$t")
  else
    cat "$WORK/$t.result"
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: faults in ${failed[*]} (inputs in $DIR/findings/)" >&2; exit 1; }
