#!/usr/bin/env bash
# Checks the architecture pages (docs/ARCHITECTURE.md and docs/architecture/*.md) the way
# check-layers checks the includes:
#   - no line said twice (a line of 40 characters or more, outside code blocks, in one page
#     or in two);
#   - no heading glued to the text before or after it (a blank line on each side);
#   - no link out of the repository: a Markdown link or a `../` path must stay inside the
#     project (this also holds for README.md and every page under docs/);
#   - every folder of engine/ and game/ is named ("engine/ui", "game/store") in the pages.
# Prints each fault (file:line and what is wrong) and exits 1 when there is any.
#   scripts/check-docs.sh [project root]
set -euo pipefail
ROOT="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$ROOT"

pages=(docs/ARCHITECTURE.md)
while IFS= read -r f; do pages+=("$f"); done < <(find docs/architecture -name '*.md' 2>/dev/null | sort)
linked=(README.md)
while IFS= read -r f; do linked+=("$f"); done < <(find docs -name '*.md' | sort)

faults=$(mktemp)
trap 'rm -f "$faults"' EXIT

# Lines said twice and glued headings, over the architecture pages.
awk -v faults="$faults" '
  FNR == 1 { fence = 0; prev = ""; prevline = 0 }
  /^```/ { fence = !fence; prev = $0; next }
  fence { prev = $0; next }
  {
    line = $0
    if (line ~ /^#+ /) {
      if (FNR > 1 && prev != "") printf "%s:%d: heading glued to the text before it: %s\n", FILENAME, FNR, line >> faults
      pendinghead = FILENAME ":" FNR ": heading glued to the text after it: " line
      headfile = FILENAME; headline = FNR
    } else if (pendinghead != "" && headfile == FILENAME && headline == FNR - 1) {
      if (line != "") print pendinghead >> faults
      pendinghead = ""
    }
    key = line
    gsub(/^[ \t]+|[ \t]+$/, "", key)
    if (length(key) >= 40 && key !~ /^\|[-| :]+\|$/) {
      if (key in seen) printf "%s:%d: said again (first at %s): %s\n", FILENAME, FNR, seen[key], key >> faults
      else seen[key] = FILENAME ":" FNR
    }
    prev = line
  }
' "${pages[@]}"

# Links and ../ paths that leave the project.
root_abs=$(pwd -P)
for f in "${linked[@]}"; do
  dir=$(dirname "$f")
  { grep -noE '\]\([^)#]+[)#]|`\.\./[^` ]*`' "$f" || true; } | while IFS=: read -r n match; do
    target=${match#*(}
    target=${target%[)#]}
    target=${target#\`}
    target=${target%\`}
    case "$target" in http://* | https://* | mailto:*) continue ;; esac
    case "$target" in /*) echo "$f:$n: an absolute path, not a link inside the project: $target" >> "$faults"; continue ;; esac
    resolved=$(realpath -m "$dir/$target")
    case "$resolved/" in
      "$root_abs"/*) [ -e "$resolved" ] || echo "$f:$n: a link to nothing: $target" >> "$faults" ;;
      *) echo "$f:$n: a link out of the project: $target" >> "$faults" ;;
    esac
  done
done

# Every folder named.
for layer in engine game; do
  for d in "$layer"/*/; do
    name="$layer/$(basename "$d")"
    grep -qF "$name" "${pages[@]}" || echo "docs: $name is named on no architecture page" >> "$faults"
  done
done

if [ -s "$faults" ]; then
  sed 's/^/check-docs: /' "$faults" >&2
  exit 1
fi
echo "check-docs: the architecture pages are tidy"
