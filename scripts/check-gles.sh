#!/usr/bin/env bash
# Keeps every GL call, texture format and shader of the game inside OpenGL ES
# 3.0, so the renderer runs on a phone: a gl function that is not in
# scripts/gles3-functions.txt, or a desktop-only constant or GLSL word, fails
# the check with its file and line. A line that belongs to a desktop branch
# says so with the comment "// desktop GL only".
#   scripts/check-gles.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
allowed=$(grep -v '^#' "$root/scripts/gles3-functions.txt" | tr ' ' '\n' | grep . | sort -u)
# Constants and GLSL a desktop context takes and GLES 3.0 does not.
desktop_words='GL_CLAMP_TO_BORDER|GL_TEXTURE_BORDER_COLOR|GL_TEXTURE_1D|GL_TEXTURE_RECTANGLE|GL_BGRA?\b|GL_QUADS|GL_QUAD_STRIP|GL_POLYGON\b|GL_PRIMITIVE_RESTART\b|GL_PROGRAM_POINT_SIZE|GL_DEPTH_CLAMP|GL_LINE_SMOOTH|GL_POLYGON_SMOOTH|GL_FRAMEBUFFER_SRGB|GL_MULTISAMPLE\b|GL_DOUBLE\b|GL_UNSIGNED_INT_8_8_8_8|GL_(R|RG|RGB|RGBA)16\b|GL_DEPTH_COMPONENT32\b|GL_CLIP_DISTANCE|GL_TEXTURE_LOD_BIAS|gl_FragColor|texture2D\(|#version [0-9]+ core'
files=$(grep -rlE 'epoxy/gl\.h|#version' "$root/engine" "$root/libs" "$root/game" "$root/app" --include='*.cpp' --include='*.h' | sort)
status=0
# file:line:text of every line that is not marked as a desktop branch
lines=$(grep -nH '' $files | grep -v '// desktop GL only' | sed "s|^$root/||")
while IFS=: read -r rel n fn; do
    if ! grep -qx "$fn" <<<"$allowed"; then
        echo "$rel:$n: $fn is not in OpenGL ES 3.0"
        status=1
    fi
done < <(grep -oE '^[^:]+:[0-9]+:|\bgl[A-Z][A-Za-z0-9_]*\s*\(' <<<"$lines" |
         awk '/:$/ {where = $0; next} {sub(/[ (]+$/, ""); print where $0}')
while IFS= read -r hit; do
    [[ -z "$hit" ]] && continue
    echo "$hit is desktop GL only"
    status=1
done < <(grep -oE '^[^:]+:[0-9]+:|'"$desktop_words" <<<"$lines" | awk '/:$/ {where = $0; next} {print where " " $0}')
[[ $status == 0 ]] && echo "every GL call, format and shader is inside OpenGL ES 3.0"
exit $status
