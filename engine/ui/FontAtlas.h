#pragma once
// The glyphs of one font baked at one pixel size into a coverage bitmap
// (stb_truetype's packer). Its texture is made on first draw; layout never
// needs it.
#include "engine/render/UiTextureSource.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

struct FontGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas UVs
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // px at the atlas size, from the pen on the baseline, y down
    float advance = 0;                      // px at the atlas size
};

class FontAtlas {
public:
    /// Bakes the game's character set from TrueType data; false when it fails.
    bool Build(const unsigned char* fontData, float pixelSize);

    float PixelSize() const { return _pixelSize; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// One byte of coverage per pixel, rows from the top.
    const std::vector<uint8_t>& Coverage() const { return _coverage; }
    /// The glyph of a code point, or the '?' glyph when the font lacks it.
    const FontGlyph* Find(uint32_t codepoint) const;

    /// The atlas as a texture (coverage in every channel), made once per source.
    TextureId Texture(UiTextureSource& source);

    /// The code points baked into every atlas.
    static const std::vector<uint32_t>& Charset();

private:
    float _pixelSize = 0;
    int _width = 0, _height = 0;
    std::vector<uint8_t> _coverage;
    std::unordered_map<uint32_t, FontGlyph> _glyphs;
    UiTextureSource* _textureSource = nullptr;
    TextureId _texture = 0;
};

}  // namespace Engine
