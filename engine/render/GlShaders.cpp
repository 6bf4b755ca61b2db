#include "engine/render/GlShaders.h"

namespace Engine {

// Instanced, lit meshes: wrap-around diffuse from one directional light and a
// sky/ground ambient give soft shading that reads well from above.
const char* const GlShaders::LIT_VERTEX = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;  // rgb added light, a: 1 when unlit
layout(location = 8) in vec4 iFlash;     // rgb flash colour, a: flash power
layout(location = 9) in vec3 iNormal0;   // normal matrix (inverse transpose of the model's 3×3), made per instance
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
layout(location = 12) in vec4 iSurface;  // x glossiness, y char
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec2 vSurface;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vFlash;
out float vHeight;
out vec3 vWorld;
out vec4 vLightPos;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vHeight = world.y;
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vLightPos = uLightViewProj * vec4(world.xyz + normalize(vNormal) * 0.04, 1.0);
    vColor = iColor;
    vEmission = iEmission;
    vFlash = iFlash;
    vSurface = iSurface.xy;
}
)";

const char* const GlShaders::LIT_FRAGMENT = R"(
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vFlash;
in float vHeight;
in vec3 vWorld;
in vec4 vLightPos;
in vec2 vSurface;
uniform highp sampler2DShadow uShadowMap;
uniform int uUseShadowMap;
uniform float uShadowStrength;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end (metres)
uniform vec3 uToLight;
uniform float uGroundY;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
layout(location = 0) out vec4 oColor;
void main() {
    vec3 n = normalize(vNormal);
    float wrap = clamp(dot(n, uToLight) * 0.6 + 0.4, 0.0, 1.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    float sun = 1.0;
    if (uUseShadowMap == 1) {
        // 4 hardware-filtered taps (2x2 PCF each): soft edges at a small cost.
        vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
            vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
            float s = texture(uShadowMap, p + vec3(-0.7 * texel.x, -0.3 * texel.y, 0.0))
                    + texture(uShadowMap, p + vec3(0.3 * texel.x, -0.7 * texel.y, 0.0))
                    + texture(uShadowMap, p + vec3(0.7 * texel.x, 0.3 * texel.y, 0.0))
                    + texture(uShadowMap, p + vec3(-0.3 * texel.x, 0.7 * texel.y, 0.0));
            sun = mix(1.0, s * 0.25, uShadowStrength * 2.0);
        }
    }
    vec3 base = vColor.rgb;
    if (vSurface.y > 0.0) {
        // Burnt: soot blotches in coarse cells, a little rust-brown between them.
        vec3 cell = floor(vWorld * 2.7);
        float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        vec3 soot = mix(vec3(0.035, 0.03, 0.028), vec3(0.16, 0.09, 0.05), h * h);
        base = mix(base, soot, vSurface.y);
    }
    vec3 lit = base * (ambient + uLightColor * wrap * wrap * clamp(sun, 0.0, 1.0));
    // Sun glint by glossiness: car paint shines with a tight highlight, rubber and dirt hardly at all.
    vec3 toEye = normalize(uCameraPos - vWorld);
    float g = vSurface.x;
    float glint = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), mix(8.0, 48.0, g)) * (1.2 * g) * sun;
    // Paint also catches the sky at grazing angles.
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * g * 0.35;
    lit += uLightColor * glint + uSky * rim;
    // Sides darken towards the ground they stand on: objects look set down, not pasted on.
    float contact = mix(0.72, 1.0, clamp((vHeight - uGroundY) / 1.2, 0.0, 1.0));
    lit *= mix(contact, 1.0, clamp(n.y, 0.0, 1.0));
    vec3 c = mix(lit, vColor.rgb, vEmission.a) + vEmission.rgb;
    c = mix(c, vFlash.rgb, vFlash.a);
    if (uFog.y > uFog.x) c = mix(c, uFogColor, clamp((distance(vWorld, uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0));
    oColor = vec4(c, vColor.a);
}
)";

// Casters flattened onto the ground plane along the light: a cheap shadow.
const char* const GlShaders::SHADOW_VERTEX = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProj;
uniform mat4 uFlatten;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * (uFlatten * (model * vec4(aPos, 1.0)));
}
)";

// Depth of the casters as the light sees them: the shadow map.
const char* const GlShaders::DEPTH_VERTEX = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0)); }
)";

const char* const GlShaders::DEPTH_FRAGMENT = R"(
void main() {}
)";

const char* const GlShaders::SHADOW_FRAGMENT = R"(
uniform vec4 uShadowColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = uShadowColor; }
)";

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

const char* const GlShaders::WORLD_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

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
