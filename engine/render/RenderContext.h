#pragma once
// What a renderer component gets while the frame's draw list is built.
#include "engine/math/Math.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

class Renderer;
class TextureLibrary;

struct RenderContext {
    RenderQueue& queue;
    Renderer& renderer;
    TextureLibrary& textures;
    Vec3 cameraPosition;
    Vec3 cameraRight;    // world direction of the screen's right
    Vec3 cameraUp;       // world direction of the screen's up
    Vec3 cameraForward;  // into the screen
    bool shadows = true;
    /// The view's projection × view, for renderers that cull their own parts (nullptr: draw them all).
    const Mat4* viewProjection = nullptr;
};

}  // namespace Engine
