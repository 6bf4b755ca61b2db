#!/usr/bin/env bash
# Screenshots of the menu, a match and each meta screen at a phone's portrait
# and landscape sizes, with the phone's safe-area insets, into
# docs/screenshots/phone/ (halved, so the files stay small). The insets the
# run was given are shaded on the picture (a notch and home bar stand-in), so
# what the safe area keeps clear shows.
#   scripts/phone-screenshots.sh [BUILD_DIR] [OUT_DIR] [SHOT ...]   (default: every shot)
# Each shot is one headless run with a fresh data folder; a script clicks the
# named buttons (the first launch's privacy notice is accepted first). The won
# level's screens and the progress box's reward come from the autopilot on
# level 1 (seed 6 wins its first match at 42 s and fills the box by 130 s).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs/screenshots/phone}
only=" ${*:3} "
game=$build/bin/wreckyard
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

ACCEPT='{"at": 1.0, "click": "PrivacyAcceptButton"}'
START='{"at": 1.5, "click": "StartButton"}'
BACK='{"at": 1.6, "press": "Backspace"}, {"at": 1.7, "release": "Backspace"}'
AUTOPILOT='"seed": 6, "autopilot": true, "max_match_seconds": 240'
# name | seconds | steps | the script's head (default a seed) | the save before the run
SHOTS=(
  "loading|0.4|"
  "privacy|1.5|"
  "menu|2.5|$ACCEPT"
  "settings|2.6|$ACCEPT, {\"at\": 1.6, \"click\": \"SettingsButton\"}"
  "rate-us|3.6|$ACCEPT, {\"at\": 1.6, \"click\": \"SettingsButton\"}, {\"at\": 2.6, \"click\": \"RateUsButton\"}"
  "countdown|3.0|$ACCEPT, $START"
  "match|9.0|$ACCEPT, $START, {\"at\": 5.0, \"press\": \"Right\"}, {\"at\": 9.0, \"release\": \"Right\"}"
  "death|11.0|$ACCEPT, $START, {\"at\": 9.0, \"send\": \"Exit\"}"
  "exit-prompt|2.3|$ACCEPT, $BACK"
  # on the second level with 1,000 coins (see the saves below)
  "garage|2.5|{\"at\": 1.0, \"click\": \"GarageButton\"}||garage"
  "store|3.5|{\"at\": 1.0, \"click\": \"GarageButton\"}, {\"at\": 2.0, \"click\": \"StoreButton\"}||garage"
  # the autopilot's won level: no keys saved (the car offer), two (the chests: after the first
  # extra-key video, and the best reward, a car, just opened); then the box's reward
  "level-completed|45.0||$AUTOPILOT|keys0"
  "chests-midway|55.6||$AUTOPILOT|keys2"
  "chests-best-reward|66.2||$AUTOPILOT|keys2"
  "reward-extraction|131.5||$AUTOPILOT|keys2"
  # the interstitial's pacing shows one at the fifth break: four matches given up first
  "ad|35.5|{\"at\": 1.0, \"click\": \"PrivacyAcceptButton\"}, {\"at\": 1.5, \"click\": \"StartButton\"}, {\"at\": 5.5, \"send\": \"Exit\"}, {\"at\": 7.0, \"click\": \"ContinueButton\"}, {\"at\": 7.5, \"break\": \"next_level\"}, {\"at\": 8.5, \"click\": \"StartButton\"}, {\"at\": 12.5, \"send\": \"Exit\"}, {\"at\": 14.0, \"click\": \"ContinueButton\"}, {\"at\": 14.5, \"break\": \"next_level\"}, {\"at\": 15.5, \"click\": \"StartButton\"}, {\"at\": 19.5, \"send\": \"Exit\"}, {\"at\": 21.0, \"click\": \"ContinueButton\"}, {\"at\": 21.5, \"break\": \"next_level\"}, {\"at\": 22.5, \"click\": \"StartButton\"}, {\"at\": 26.5, \"send\": \"Exit\"}, {\"at\": 28.0, \"click\": \"ContinueButton\"}, {\"at\": 28.5, \"break\": \"next_level\"}, {\"at\": 29.5, \"click\": \"StartButton\"}, {\"at\": 34.0, \"break\": \"next_level\"}"
)
# name | width | height | insets (top,right,bottom,left)
PHONES=("portrait|1080|2340|132,0,102,0" "landscape|2340|1080|0,132,63,132")

pids=()
for phone in "${PHONES[@]}"; do
  IFS='|' read -r orient w h insets <<<"$phone"
  for shot in "${SHOTS[@]}"; do
    IFS='|' read -r name at steps head save <<<"$shot"
    [[ "$only" == "  " || "$only" == *" $name "* ]] || continue
    end=$(awk "BEGIN {print $at + 0.3}")
    tag=$name-$orient
    echo "{${head:-\"seed\": 5}, \"end_at\": $end, \"steps\": [$steps]}" >"$work/$tag.json"
    args=()
    [[ $head == *autopilot* ]] && args=(--level 1)
    rows=""
    case $save in
      garage) rows="('privacy_viewed', 0, 1), ('saved_level_raw', 0, 1), ('saved_level_num', 0, 1), ('Currency_Soft', 1, 1000.0)" ;;
      keys*) rows="('privacy_viewed', 0, 1), ('Currency_Keys', 1, ${save#keys})" ;;
    esac
    if [ -n "$rows" ]; then
      mkdir -p "$work/$tag"
      sqlite3 "$work/$tag/prefs.sqlite" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
        INSERT INTO prefs VALUES $rows;"
    fi
    (
      "$game" --headless --script "$work/$tag.json" "${args[@]}" --width "$w" --height "$h" --safe-area "$insets" \
        --data-dir "$work/$tag" --screenshot "$work/$tag.png" --screenshot-at "$at" >"$work/$tag.log" 2>&1 || true
      # A warning is a button outside the safe area or a click that found nothing.
      grep -E "^(error|warning)" "$work/$tag.log" | grep -v "No audio device" | sed "s/^/$tag: /" || true
      if [ ! -f "$work/$tag.png" ]; then echo "$tag: no screenshot"; exit 0; fi
      if command -v convert >/dev/null; then
        IFS=, read -r top right bottom left <<<"$insets"
        bands=()
        (( top > 0 )) && bands+=(-draw "rectangle 0,0 $((w - 1)),$((top - 1))")
        (( bottom > 0 )) && bands+=(-draw "rectangle 0,$((h - bottom)) $((w - 1)),$((h - 1))")
        (( left > 0 )) && bands+=(-draw "rectangle 0,0 $((left - 1)),$((h - 1))")
        (( right > 0 )) && bands+=(-draw "rectangle $((w - right)),0 $((w - 1)),$((h - 1))")
        convert "$work/$tag.png" -fill "rgba(0,0,0,0.6)" "${bands[@]}" -resize 50% "$out/$tag.png"
      else cp "$work/$tag.png" "$out/$tag.png"; fi
      echo "$out/$tag.png"
    ) &
    pids+=($!)
    if (( ${#pids[@]} >= 4 )); then wait "${pids[0]}" || true; pids=("${pids[@]:1}"); fi
  done
done
wait
