# What the kill tests share (sourced by scripts/kill-test.sh and
# scripts/commit-kill-test.sh): each kind of run has a data folder of its own
# under $WORK/KIND with what the traces announced so far; `prepare` puts in
# the store what a kind needs before a run, `check RUN TRACE` reads the run's
# trace and fails (through the caller's `fail RUN MESSAGE`) unless the store
# holds exactly what the traces announced. Needs BIN, WORK and `kind` set.
KINDS=(autopilot chests store settings)
# The skins owned on a fresh install.
INITIAL_SKINS=$(grep -l '"_isAvailable": true' content/skins/*.json | xargs -n1 basename | sed 's/\.json$//' | sort)
SKIN_COUNT=$(ls content/skins/*.json | wc -l)

# Scripts: a player on the second level (the garage is there) buys cars,
# watches a video for coins and pages through the store; another flips the
# sound and vibration switches. Far more steps than a run lives.
store_script() {
  # As many taps on RANDOM CAR as the page has locked cars (a sold-out page hides the
  # button), the street page first, then the heavy one; then a video for coins.
  local owned street heavy steps t=4
  owned=$(owned_skins)
  street=$(grep -lE '"(starter|fast)"' content/skins/*.json | xargs -n1 basename | sed 's/\.json$//' | grep -cvxF -f <(echo "$owned") || true)
  heavy=$(grep -l '"heavy"' content/skins/*.json | xargs -n1 basename | sed 's/\.json$//' | grep -cvxF -f <(echo "$owned") || true)
  steps='{"at": 2.0, "click": "GarageButton"}, {"at": 2.5, "click": "StoreButton"}'
  for ((i = 0; i < street; i++, t += 3)); do steps+=", {\"at\": $t, \"click\": \"RandomButton\"}"; done
  steps+=", {\"at\": $t, \"drag\": [0.8, 0.2], \"seconds\": 0.3}"
  for ((i = 0, t += 2; i < heavy; i++, t += 3)); do steps+=", {\"at\": $t, \"click\": \"RandomButton\"}"; done
  steps+=", {\"at\": $t, \"click\": \"AddCoinsButton\"}, {\"at\": $((t + 20)), \"click\": \"AdCloseButton\"}"
  echo "{\"seed\": $((RANDOM + 1)), \"end_at\": 3000, \"steps\": [$steps]}"
}
settings_script() {
  local steps='{"at": 2.0, "click": "SettingsButton"}' t
  for ((i = 0; i < 300; i++)); do
    t=$((3 + i))
    steps+=", {\"at\": $t, \"click\": \"SoundToggle\"}, {\"at\": $t.5, \"click\": \"VibrationToggle\"}"
  done
  echo "{\"seed\": $((RANDOM + 1)), \"end_at\": 3000, \"steps\": [$steps]}"
}

# Per kind: its data folder and what the traces announced so far.
#   pairs: "num raw" level pairs; amounts: "type amount"; skins: owned ids.
setup_kind() {
  local dir=$WORK/$kind
  mkdir -p "$dir"
  DATA=$dir/data STATE=$dir
  [ -f "$STATE/pairs" ] || { echo "0 0" > "$STATE/pairs"; echo 0 > "$STATE/last_num"; : > "$STATE/amounts"; : > "$STATE/skins"; }
}
sql() { sqlite3 "$DATA/prefs.sqlite" "$1"; }
stored() { sql "SELECT value FROM prefs WHERE key = '$1';"; }
# The skins the store makes owned: a record saying so, or owned from the start and no record.
owned_skins() {
  { sql "SELECT substr(key, 6) FROM prefs WHERE key LIKE 'Skin\_%' ESCAPE '\\' AND value LIKE '%IsAvailable#True%';"
    comm -23 <(echo "$INITIAL_SKINS") <(sql "SELECT substr(key, 6) FROM prefs WHERE key LIKE 'Skin\_%' ESCAPE '\\';" | sort)
  } | sed '/^$/d' | sort -u
}
# Writes values as the player's history would have left them, and counts them as announced.
give() {  # key type value
  sql "INSERT INTO prefs (key, type, value) VALUES ('$1', $2, $3) ON CONFLICT (key) DO UPDATE SET type = $2, value = $3;"
}
give_amount() {  # currency amount
  give "Currency_$1" 1 "$2"
  grep -v "^$1 " "$STATE/amounts" > "$STATE/amounts.new" || true
  echo "$1 $2" >> "$STATE/amounts.new"
  mv "$STATE/amounts.new" "$STATE/amounts"
}
# Before a run: what its kind needs in the store.
prepare() {
  if [ ! -f "$DATA/prefs.sqlite" ]; then
    "$BIN" --headless --frames 1 --data-dir "$DATA" --trace "$STATE/first.jsonl" > /dev/null 2>&1
    check "set-up" "$STATE/first.jsonl"
  fi
  give privacy_viewed 0 1
  case $kind in
    chests)
      keys=$(stored Currency_Keys); keys=${keys:-0}
      awk -v k="$keys" 'BEGIN { exit !(k < 2) }' && give_amount Keys 2 ;;
    store|settings)
      if [ "$(cat "$STATE/last_num")" -lt 1 ]; then
        give saved_level_num 0 1; give saved_level_raw 0 1
        echo "1 1" >> "$STATE/pairs"; echo 1 > "$STATE/last_num"
      fi
      if [ "$kind" = store ]; then
        coins=$(stored Currency_Soft); coins=${coins:-0}
        awk -v c="$coins" 'BEGIN { exit !(c < 20000) }' && give_amount Soft 20000
      fi ;;
  esac
  return 0
}

check() {  # run trace
  local run=$1 trace=$2
  for db in prefs analytics; do
    file=$DATA/$db.sqlite
    [ -f "$file" ] || continue
    check=$(sqlite3 "$file" "PRAGMA integrity_check;" 2>&1) || fail "$run" "$db: $check"
    [ "$check" = ok ] || fail "$run" "$db integrity_check: $check"
  done
  [ -f "$DATA/prefs.sqlite" ] || return 0
  if [ -f "$trace" ]; then
    # The pairs this run announced, as stored ("level" lines) and as played
    # ("match" lines): "level" is the number shown (1-based).
    grep -oE '"kind":"(level|match","state":"running)","level":"[0-9]*","raw_level":[0-9]*' "$trace" |
      sed -E 's/.*"level":"([0-9]+)","raw_level":([0-9]+)/\1 \2/' |
      while read -r level raw; do echo "$((level - 1)) $raw"; done >> "$STATE/pairs" || true
    # The last amount of each currency, and every skin a reward or a purchase announced.
    { cat "$STATE/amounts"
      grep -oE '"kind":"currency","type":"[^"]*","amount":[-0-9.e+]*' "$trace" |
        sed -E 's/.*"type":"([^"]*)","amount":(.*)/\1 \2/' || true
    } | awk '{ last[$1] = $2 } END { for (t in last) print t, last[t] }' > "$STATE/amounts.new"
    mv "$STATE/amounts.new" "$STATE/amounts"
    # Every owned flag as stored ("ownership" lines), the last one of each skin.
    { cat "$STATE/skins"
      grep -oE '"kind":"ownership","skin":"[^"]*","owned":(true|false)' "$trace" |
        sed -E 's/.*"skin":"([^"]*)","owned":(.*)/\1 \2/' || true
    } | awk '{ last[$1] = $2 } END { for (s in last) print s, last[s] }' | sort > "$STATE/skins.new"
    mv "$STATE/skins.new" "$STATE/skins"
  fi
  local num raw last_num announced
  num=$(stored saved_level_num) raw=$(stored saved_level_raw)
  num=${num:-0} raw=${raw:-0}
  last_num=$(cat "$STATE/last_num")
  grep -qx "$num $raw" "$STATE/pairs" || fail "$run" "stored level pair ($num, $raw) is not one the game announced"
  [ "$num" -ge "$last_num" ] || fail "$run" "the level number went back from $last_num to $num"
  announced=$(awk 'END { print $1 }' "$STATE/pairs")
  [ "$num" -ge "$announced" ] || fail "$run" "the trace announced level number $announced, the store holds $num"
  echo "$num" > "$STATE/last_num"

  # Exactly the announced amounts: nothing lost, nothing stored that no trace showed.
  while read -r type amount; do
    have=$(stored "Currency_$type")
    awk -v a="${have:-0}" -v b="$amount" 'BEGIN { d = a - b; exit !(d < 0.0001 && d > -0.0001) }' ||
      fail "$run" "the traces last showed $amount $type, the store holds ${have:-nothing}"
  done < "$STATE/amounts"
  while read -r key; do
    grep -qx "${key#Currency_} .*" "$STATE/amounts" ||
      fail "$run" "the store holds $key = $(stored "$key"), which no trace announced"
  done < <(sql "SELECT key FROM prefs WHERE key LIKE 'Currency\_%' ESCAPE '\\';")
  # The owned skins: the ones owned from the start unless a trace took them back, and every one a trace gave.
  local have_skins expected_skins
  have_skins=$(owned_skins | sed '/^$/d')
  expected_skins=$( { echo "$INITIAL_SKINS" | sed '/^$/d' | grep -vxF -f <(awk '$2 == "false" { print $1 }' "$STATE/skins") || true
                      awk '$2 == "true" { print $1 }' "$STATE/skins"; } | sort -u)
  [ "$have_skins" = "$expected_skins" ] ||
    fail "$run" "the store owns [$(echo $have_skins)], the traces announced [$(echo $expected_skins)]"

  [ -f "$trace" ] || return 0
  # What was paid came with what it bought, in the trace as in the store: a chest's key
  # (Keys down by one) with the chest's reward before the next change of keys; a purchase's
  # coins (Soft down) with the car's owned flag next; and a car owned with what paid for it
  # (a purchase just before) or what gave it (a reward line) before the next change.
  why=$(awk '
    function next_is(want) { pending = want; since = NR }
    /"kind":"currency","type":"Keys"/ {
      if (pending == "chest reward") { print "line " since ": a key spent on a chest, no reward after it"; exit }
      if ($0 ~ /"delta":-1(\.0)?[,}]/) next_is("chest reward"); next }
    /"kind":"reward","source":"chest"/ { if (pending == "chest reward") pending = ""; next }
    /"kind":"currency","type":"Soft"/ {
      if (pending == "car") { print "line " since ": coins spent, no car owned next"; exit }
      if (pending == "giver") { print "line " since ": a car owned with nothing that paid for it or gave it"; exit }
      bought = $0 ~ /"delta":-/; if (bought) next_is("car"); next }
    /"kind":"ownership".*"owned":true/ {
      if (pending == "giver") { print "line " since ": a car owned with nothing that paid for it or gave it"; exit }
      if (pending == "car") { pending = ""; next }
      if (pending == "") next_is("giver"); next }
    /"kind":"reward"/ { if (pending == "giver") pending = ""; next }
    END { if (pending == "car") print "line " since ": coins spent, no car owned next"
          else if (pending == "giver") print "line " since ": a car owned with nothing that paid for it or gave it"
          else if (pending != "") print "line " since ": a key spent on a chest, no reward after it" }' "$trace")
  [ -z "$why" ] || fail "$run" "the trace holds half a trade: $why"
  # The fillbox: as many rounds as shown, and as far along once no round was added since.
  line=$(grep -oE '"kind":"fillbox","progress":[-0-9.e+]*,"steps":[0-9]*,"goal":[0-9]*,"rounds":[0-9]*' "$trace" | tail -n 1 || true)
  if [ -n "$line" ]; then
    progress=$(sed -E 's/.*"progress":([^,]*),.*/\1/' <<< "$line") rounds=$(sed -E 's/.*"rounds":([0-9]+).*/\1/' <<< "$line")
    have_rounds=$(stored fillbox_passed_rounds_prefs) have_progress=$(stored fillbox_prefs)
    awk -v a="${have_rounds:-0}" -v b="$rounds" 'BEGIN { exit !(a + 0 >= b - 0.0001) }' ||
      fail "$run" "the trace showed $rounds fillbox rounds, the store holds ${have_rounds:-none}"
    if [ "${have_rounds:-0}" -eq "$rounds" ]; then
      awk -v a="${have_progress:-0}" -v b="$progress" 'BEGIN { exit !(a + 0 >= b - 0.0001) }' ||
        fail "$run" "the trace showed fillbox progress $progress, the store holds ${have_progress:-none}"
    fi
  fi
}


# Readies a run of this kind: its folder (a sold-out store starts again on a
# fresh one: no purchase is left to try), what it needs in the store, and the
# game's arguments in ARGS (the autopilot's kinds get the extra arguments).
begin_run() {  # run trace autopilot-args...
  local run=$1 trace=$2
  shift 2
  setup_kind
  if [ "$kind" = store ] && [ -f "$DATA/prefs.sqlite" ] && [ "$(owned_skins | wc -l)" -ge "$SKIN_COUNT" ]; then
    rm -rf "$WORK/$kind"
    setup_kind
  fi
  prepare
  ARGS=(--headless --data-dir "$DATA" --trace "$trace")
  case $kind in
    autopilot|chests) ARGS+=("$@") ;;
    store) store_script > "$WORK/script-$run.json"; ARGS+=(--script "$WORK/script-$run.json") ;;
    settings) settings_script > "$WORK/script-$run.json"; ARGS+=(--script "$WORK/script-$run.json") ;;
  esac
}
