#pragma once
// What the render system hands a renderer backend each frame: the camera, the
// light, opaque mesh instances and alpha-blended world triangles (sprites,
// particles, trails). Plain data, so the null renderer can count it.
// RenderQueue.h gathers them.
#include "engine/math/Math.h"
#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// A mesh the renderer knows; 0 is none.
using MeshId = uint32_t;

struct CameraView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 position{0, 0, 0};
    Rgba clearColor{0.55f, 0.62f, 0.68f, 1};
    /// An overlay's rectangle in px from the frame's top-left (w 0: the whole frame, nothing cleared).
    int viewportX = 0, viewportY = 0, viewportW = 0, viewportH = 0;
    bool clearViewportColor = false;  // clear the rectangle's colour too (its depth always)
};

/// One directional light with a sky/ground ambient and a flat ground shadow.
struct LightData {
    Vec3 direction{0.35f, -1.0f, 0.45f};  // where the light travels (normalised by the backend)
    Rgba color{1, 0.97f, 0.9f, 1};
    float intensity = 0.8f;
    Rgba skyAmbient{0.42f, 0.46f, 0.55f, 1};
    Rgba groundAmbient{0.25f, 0.22f, 0.2f, 1};
    bool shadows = true;
    float shadowStrength = 0.45f;  // 0..1 darkening of the ground under a caster
    float shadowPlaneY = 0.0f;     // world height of the ground the shadows fall on
    /// Texels along a side of the shadow map fitted to the camera's view; 0:
    /// casters flattened onto the ground plane instead (the cheap fallback).
    int shadowMapSize = 1024;
    /// Fog towards the clear colour from `fogStart` to `fogEnd` metres from the camera (off when end <= start).
    float fogStart = 90.0f, fogEnd = 260.0f;
};

struct MeshInstance {
    MeshId mesh = 0;
    Mat4 model{1.0f};
    Rgba color;                // _BaseColor
    Rgba emission{0, 0, 0, 1}; // _EmissionColor (rgb)
    float flash = 0;           // _FlashPower: 0 none, 1 fully _FlashColor
    Rgba flashColor{1, 1, 1, 1};
    bool unlit = false;
    float gloss = 0.15f;       // _Glossiness
    float charred = 0;         // _Char
    bool castShadow = true;
    bool shadowOnly = false;  // a stand-in drawn only into the ground shadow
};

struct WorldVertex {
    Vec3 position;  // world units
    Vec2 uv;
    Rgba color;
};

enum class BlendMode { Alpha, Additive };

struct WorldBatch {
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;  // triangles: three vertices each
};

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int shadowCasters = 0;
    int worldTriangles = 0;
    int meshTriangles = 0;  // of the mesh instances drawn (shadow passes included)
    int uiCommands = 0;
    int uiTriangles = 0;
    int textures = 0;  // alive now, not of the frame
    int meshes = 0;    // alive now, not of the frame

    /// Zeroes the counts of a frame; what is alive (textures, meshes) carries over.
    void NewFrame() {
        const int t = textures, m = meshes;
        *this = {};
        textures = t;
        meshes = m;
    }
};

}  // namespace Engine
