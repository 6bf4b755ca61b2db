#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer
# + UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for SECONDS on its
# corpus; fails on a crash, a leak, undefined behaviour or a hang (an input that
# takes more than 10 s). New inputs the fuzzer finds stay in a scratch folder;
# an input that found a fault is kept as build-fuzz/findings/TARGET-crash-...:
# add it to tests/fuzz/corpus/TARGET/ with the mend, and the corpus test of
# every build runs it from then on.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 30 s, every target; WY_JOBS=N build jobs)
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
CC=clang CXX=clang++ cmake -S . -B "$DIR" -G Ninja -DWY_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" > /dev/null
cmake --build "$DIR" -j "${WY_JOBS:-$(nproc)}" --target "${TARGETS[@]/#/fuzz-}"

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
WORK=$(mktemp -d /tmp/wy-fuzz.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export TMPDIR=$WORK  # the entry points' scratch files go with it
mkdir -p "$DIR/findings"
failed=()
for t in "${TARGETS[@]}"; do
  mkdir -p "$WORK/$t"
  log=$WORK/$t.log
  # The scratch folder first: libFuzzer adds what it finds there, never to the project's corpus.
  if "$DIR/bin/fuzz-$t" "$WORK/$t" "tests/fuzz/corpus/$t" -max_total_time="$SECONDS_EACH" -timeout=10 \
       -rss_limit_mb=2048 -max_len=16384 -artifact_prefix="$DIR/findings/$t-" -print_final_stats=1 > "$log" 2>&1; then
    echo "fuzz: $t: $(grep -m1 -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$') inputs in ${SECONDS_EACH} s, nothing found"
  else
    echo "fuzz: $t FOUND A FAULT:" >&2
    grep -m1 -B2 -A40 -E "ERROR: |runtime error:|Test unit written" "$log" >&2 || tail -n 60 "$log" >&2
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: faults in ${failed[*]} (inputs in $DIR/findings/)" >&2; exit 1; }
