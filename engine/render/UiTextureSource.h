#pragma once
// Where the UI gets its textures from: the renderer in the game, a counter in
// tests. The UI never talks to the graphics API itself.
#include "engine/render/UiDrawList.h"

#include <cstdint>

namespace Engine {

class UiTextureSource {
public:
    virtual ~UiTextureSource() = default;
    /// A new texture of width × height RGBA8 pixels, rows from the top.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
};

}  // namespace Engine
