#!/usr/bin/env bash
# Checks that every #include follows the declared order of the tree:
#   layers:   engine/ <- libs/ <- game/ <- app/   (a layer sees only the layers before it)
#   engine/:  the folder groups in ENGINE_ORDER, game/: those in GAME_ORDER.
# A folder may include its own folder and any folder of an earlier group,
# never one of its own group nor a later one; a group written "a+b" is one
# unit whose folders may include each other. Every folder of engine/ and
# game/ must be declared. Prints each fault (file:line and the include) and
# exits 1 when there is any.
#   scripts/check-layers.sh [project root]
set -euo pipefail
ROOT="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$ROOT"

# Lowest first. The core's scene, container, content and routines are one
# unit: they are built as one library and refer to each other.
ENGINE_ORDER=(
  "math events random time"
  "log"
  "scene+di+content+routines"
  "prefs input physics audio bt pool tween render device"
  "camera ui"
)
GAME_ORDER=(
  "services skins"
  "flow"
  "cars"
  "score"
  "match"
  "items camera"
  "bots zombies"
  "economy"
  "ui"
  "store"
  "tooling"
  "app"
)

faults=0
fault() {
  echo "check-layers: $*" >&2
  faults=$((faults + 1))
}

# rank[layer/folder] = group index; unit[layer/folder] = unit name when in a unit.
declare -A rank unit
declare_order() {
  local layer=$1
  shift
  local i=0 group f
  for group in "$@"; do
    for f in ${group//+/ }; do
      rank[$layer/$f]=$i
      [[ $group == *+* ]] && unit[$layer/$f]=$group
    done
    i=$((i + 1))
  done
}
declare_order engine "${ENGINE_ORDER[@]}"
declare_order game "${GAME_ORDER[@]}"

for layer in engine game; do
  for dir in "$layer"/*/; do
    f=$(basename "$dir")
    [[ -n ${rank[$layer/$f]+x} ]] || fault "$layer/$f is not declared in the order of $layer/ folders (scripts/check-layers.sh)"
  done
done

# One pass over every include: layer faults, order faults and the folder graph.
orders=""
for k in "${!rank[@]}"; do orders+="$k=${rank[$k]}=${unit[$k]:-}"$'\n'; done
edges=$(mktemp)
trap 'rm -f "$edges" "$edges.err"' EXIT
set +e
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' engine libs game app --include='*.h' --include='*.cpp' |
  awk -v orders="$orders" -v edges="$edges" '
    BEGIN {
      n = split(orders, rows, "\n")
      for (i = 1; i <= n; i++) if (rows[i] != "") { split(rows[i], p, "="); rank[p[1]] = p[2]; unit[p[1]] = p[3] }
      lr["engine"] = 0; lr["libs"] = 1; lr["game"] = 2; lr["app"] = 3
      bad = 0
    }
    {
      split($0, f, ":"); file = f[1]; line = f[2]
      target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
      split(file, s, "/"); split(target, d, "/")
      if (!(d[1] in lr)) next
      if (lr[d[1]] > lr[s[1]]) { printf "check-layers: %s:%s includes %s: %s/ may not see %s/\n", file, line, target, s[1], d[1] > "/dev/stderr"; bad++; next }
      if (s[1] != d[1] || (s[1] != "engine" && s[1] != "game") || s[2] == d[2]) next
      a = s[1] "/" s[2]; b = d[1] "/" d[2]
      if (!(a in rank) || !(b in rank)) next
      print a, b > edges
      if (unit[a] != "" && unit[a] == unit[b]) next
      if (rank[b] + 0 >= rank[a] + 0) { printf "check-layers: %s:%s includes %s: %s is not below %s in the declared order\n", file, line, target, b, a > "/dev/stderr"; bad++ }
    }
    END { exit bad > 0 ? 1 : 0 }'
[[ $? -eq 0 ]] || faults=$((faults + 1))
set -e

# A cycle between folders (a unit counts as one folder) is a fault even where
# the order above would not catch it.
cycle_input=$(sort -u "$edges" | while read -r a b; do
  ca=${unit[$a]:-$a}
  cb=${unit[$b]:-$b}
  [[ $ca != "$cb" ]] && echo "$cb $ca"
done || true)
if [[ -n $cycle_input ]] && ! echo "$cycle_input" | tsort >/dev/null 2>"$edges.err"; then
  fault "a cycle between folders: $(grep -v 'input contains a loop' "$edges.err" | sed 's/^tsort: //' | tr '\n' ' ')"
fi

if [[ $faults -gt 0 ]]; then
  echo "check-layers: $faults fault(s)" >&2
  exit 1
fi
echo "check-layers: every include follows the declared order"
