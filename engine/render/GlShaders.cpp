/*
 * Holds the GLSL source of each drawing path as text, to be joined in pieces before it is
 * compiled. The lit, flattened-shadow and depth vertex stages all place a mesh through
 * InstanceModel(), while sprite and UI vertices arrive already placed. For lit meshes Burnt()
 * chars the base colour, Shade() lights the result, then emission, flash and fog follow in that
 * order. VERTEX_LIT decides which stage does the lighting and which varyings pass between them, so
 * both stages of one lit program need the same defines or they will not link.
 */
#include "engine/render/GlShaders.h"

namespace Engine {

// The light of the lit meshes, shared by the per-pixel path (in the fragment
// shader) and the per-vertex one (in the vertex shader): wrap-around diffuse
// from one directional light and a sky/ground ambient give soft shading that
// reads well from above. GLINT adds the sun glint and sky rim by glossiness.
const char* const GlShaders::LIT_LIGHT = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uGroundY;
uniform vec3 uCameraPos;
// Burnt: soot blotches in coarse cells, a little rust-brown between them.
vec3 Burnt(vec3 base, vec3 world, float amount) {
    if (amount <= 0.0) return base;
    vec3 cell = floor(world * 2.7);
    float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    vec3 soot = mix(vec3(0.035, 0.03, 0.028), vec3(0.16, 0.09, 0.05), h * h);
    return mix(base, soot, amount);
}
// `sun`: 1 in full light, less in shadow.
vec3 Shade(vec3 n, vec3 world, vec3 base, float gloss, float sun) {
    float wrap = clamp(dot(n, uToLight) * 0.6 + 0.4, 0.0, 1.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + uLightColor * wrap * wrap * clamp(sun, 0.0, 1.0));
#ifdef GLINT
    // Car paint shines with a tight highlight, rubber and dirt hardly at all,
    // and paint also catches the sky at grazing angles.
    vec3 toEye = normalize(uCameraPos - world);
    float glint = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), mix(8.0, 48.0, gloss)) * (1.2 * gloss) * sun;
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    lit += uLightColor * glint + uSky * (edge * edge * edge * gloss * 0.35);
#endif
    // Sides darken towards the ground they stand on: objects look set down, not pasted on.
    float contact = mix(0.72, 1.0, clamp((world.y - uGroundY) / 1.2, 0.0, 1.0));
    return lit * mix(contact, 1.0, clamp(n.y, 0.0, 1.0));
}
)";

// Instanced, lit meshes. VERTEX_LIT lights each vertex (the cheap path: the
// fragment only fogs); otherwise the fragment shader lights each pixel.
// Every vertex stage that draws mesh instances starts with this: the mesh's position and the
// instance's model matrix, in the attribute slots the renderer's instance buffer fills.
const char* const GlShaders::INSTANCE_MODEL = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
mat4 InstanceModel() { return mat4(iModel0, iModel1, iModel2, iModel3); }
)";

// INSTANCE_MODEL takes slots 0 and 2 to 5, so the other inputs use 1 and 6 to 12. The per-vertex
// path passes a sun of 1.0 and so shows no mapped shadows. Emission alpha swaps the lit colour for
// the plain one, emission rgb is added, then the flash is mixed over the sum: at a flash alpha of
// 1 nothing beneath it shows. The shadow lookup point is pushed 0.04 along the normal, because a
// surface compared with its own stored depth would speckle itself with shadow. The per-pixel path
// leaves vNormal unnormalised, as interpolation changes its length and the fragment stage
// normalises it anyway.
const char* const GlShaders::LIT_VERTEX = R"(
layout(location = 1) in vec3 aNormal;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;  // rgb added light, a: 1 when unlit
layout(location = 8) in vec4 iFlash;     // rgb flash colour, a: flash power
layout(location = 9) in vec3 iNormal0;   // normal matrix (inverse transpose of the model's 3×3), made per instance
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
layout(location = 12) in vec4 iSurface;  // x glossiness, y char
uniform mat4 uViewProj;
#ifdef VERTEX_LIT
out vec3 vLit;
out vec3 vToCamera;
flat out float vAlpha;
#else
uniform mat4 uLightViewProj;
// What is the same over the whole instance is flat: nothing to set up per
// triangle or interpolate per pixel (on a software rasteriser that is time).
flat out vec2 vSurface;
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vFlash;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vLightPos;
#endif
void main() {
    mat4 model = InstanceModel();
    vec4 world = model * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vec3 normal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
#ifdef VERTEX_LIT
    vec3 lit = Shade(normalize(normal), world.xyz, Burnt(iColor.rgb, world.xyz, iSurface.y), iSurface.x, 1.0);
    vLit = mix(mix(lit, iColor.rgb, iEmission.a) + iEmission.rgb, iFlash.rgb, iFlash.a);
    vToCamera = uCameraPos - world.xyz;
    vAlpha = iColor.a;
#else
    vWorld = world.xyz;
    vNormal = normal;
    vLightPos = uLightViewProj * vec4(world.xyz + normalize(normal) * 0.04, 1.0);
    vColor = iColor;
    vEmission = iEmission;
    vFlash = iFlash;
    vSurface = iSurface.xy;
#endif
}
)";

// SHADOW_TAPS: 4 hardware-filtered taps (2x2 PCF each, soft edges) or 1.
const char* const GlShaders::LIT_FRAGMENT = R"(
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end (metres)
layout(location = 0) out vec4 oColor;
vec3 Fogged(vec3 c, float distance) {
    if (uFog.y <= uFog.x) return c;
    return mix(c, uFogColor, clamp((distance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0));
}
#ifdef VERTEX_LIT
in vec3 vLit;
in vec3 vToCamera;  // linear across a face, so its length is exact at every pixel
flat in float vAlpha;
void main() { oColor = vec4(Fogged(vLit, length(vToCamera)), vAlpha); }
#else
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec4 vFlash;
in vec3 vWorld;
in vec4 vLightPos;
flat in vec2 vSurface;
uniform highp sampler2DShadow uShadowMap;
uniform int uUseShadowMap;
uniform float uShadowStrength;
void main() {
    vec3 n = normalize(vNormal);
    float sun = 1.0;
    if (uUseShadowMap == 1) {
        vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
#if SHADOW_TAPS == 4
            vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
            float s = (texture(uShadowMap, p + vec3(-0.7 * texel.x, -0.3 * texel.y, 0.0))
                     + texture(uShadowMap, p + vec3(0.3 * texel.x, -0.7 * texel.y, 0.0))
                     + texture(uShadowMap, p + vec3(0.7 * texel.x, 0.3 * texel.y, 0.0))
                     + texture(uShadowMap, p + vec3(-0.3 * texel.x, 0.7 * texel.y, 0.0))) * 0.25;
#else
            float s = texture(uShadowMap, p);
#endif
            sun = mix(1.0, s, uShadowStrength * 2.0);
        }
    }
    vec3 lit = Shade(n, vWorld, Burnt(vColor.rgb, vWorld, vSurface.y), vSurface.x, sun);
    vec3 c = mix(lit, vColor.rgb, vEmission.a) + vEmission.rgb;
    c = mix(c, vFlash.rgb, vFlash.a);
    oColor = vec4(Fogged(c, distance(vWorld, uCameraPos)), vColor.a);
}
#endif
)";

// Casters flattened onto the ground plane along the light: a cheap shadow.
const char* const GlShaders::SHADOW_VERTEX = R"(
uniform mat4 uViewProj;
uniform mat4 uFlatten;
void main() {
    mat4 model = InstanceModel();
    gl_Position = uViewProj * (uFlatten * (model * vec4(aPos, 1.0)));
}
)";

// Depth of the casters as the light sees them: the shadow map.
const char* const GlShaders::DEPTH_VERTEX = R"(
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (InstanceModel() * vec4(aPos, 1.0)); }
)";

// Empty on purpose: the depth of gl_Position is written by the fixed part of the pipeline, so the
// pass needs no colour output and works on a target that has only a depth texture.
const char* const GlShaders::DEPTH_FRAGMENT = R"(
void main() {}
)";

// One colour for the whole caster, with no lighting or fog, so it does not matter which of several
// overlapping triangles reaches a pixel first. The shader cannot keep a pixel from being darkened
// twice; that depends on the stencil state during the draw.
const char* const GlShaders::SHADOW_FRAGMENT = R"(
uniform vec4 uShadowColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = uShadowColor; }
)";

// Positions are already in world space, so there is no model matrix and many quads can share one
// draw call. Slot 2 is a colour here but a model matrix column in the instanced shaders, so the
// two vertex layouts cannot be exchanged.
const char* const GlShaders::WORLD_VERTEX = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The vertex colour tints the texel and scales its alpha: a texel alpha of 0.5 with a vertex alpha
// of 0.5 gives 0.25. A white texture leaves the plain vertex colour, which lets untextured shapes
// use the same program. Neither light nor fog is applied.
const char* const GlShaders::WORLD_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

// Maps pixels with the origin at the top left and y pointing down to clip space, where y points
// up. On an 800 by 600 screen (200, 150) becomes (-0.5, 0.5). uScreen has to be in the same units
// as aPos and above zero in both parts. Depth is the same for every vertex, so what overlaps what
// is settled by draw order.
const char* const GlShaders::UI_VERTEX = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* const GlShaders::UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaTexture;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaTexture == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    oColor = t * vColor;
}
)";

}  // namespace Engine
