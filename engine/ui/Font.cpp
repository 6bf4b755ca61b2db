/*
 * Wraps stb_truetype for metrics and glyph atlases. A load must succeed before real metrics are
 * given; until then the measuring methods return fixed fractions of the pixel size, and AtlasFor
 * returns null. Metrics are held in font units and scaled on each call, while atlases are baked on
 * first use and kept per size.
 */
#include "engine/ui/Font.h"

#include "engine/log/Log.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

namespace Engine {

struct Font::Info {
    stbtt_fontinfo font{};
};

Font::Font() : _info(std::make_unique<Info>()) {}
Font::~Font() = default;

bool Font::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Font", "cannot open font file '" + file.string() + "'");
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadMemory(std::move(data), file.string());
}

bool Font::LoadMemory(std::vector<unsigned char> data, std::string name) {
    // Reset first, so a failed load leaves the font unloaded rather than showing the previous one.
    _loaded = false;
    _atlases.clear();
    // stb_truetype reads from this buffer without copying it, so the bytes must stay in place as
    // long as the font is used.
    _data = std::move(data);
    _name = std::move(name);
    if (_data.empty() || stbtt_GetFontOffsetForIndex(_data.data(), 0) < 0 ||
        !stbtt_InitFont(&_info->font, _data.data(), stbtt_GetFontOffsetForIndex(_data.data(), 0))) {
        Log::Error("Font", "'" + _name + "' is not a TrueType font");
        _data.clear();
        return false;
    }
    stbtt_GetFontVMetrics(&_info->font, &_ascent, &_descent, &_lineGap);
    _loaded = true;
    return true;
}

float Font::Scale(float px) const { return _loaded ? stbtt_ScaleForMappingEmToPixels(&_info->font, px) : 0.0f; }

float Font::Ascent(float px) const { return _loaded ? _ascent * Scale(px) : px * 0.8f; }
// stb gives the descent as a negative number below the baseline; the sign is turned so callers get
// a positive distance. LineHeight subtracts it for the same reason.
float Font::Descent(float px) const { return _loaded ? -_descent * Scale(px) : px * 0.2f; }
float Font::LineHeight(float px) const { return _loaded ? (_ascent - _descent + _lineGap) * Scale(px) : px * 1.2f; }

bool Font::HasGlyph(uint32_t codepoint) const {
    return _loaded && stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codepoint)) != 0;
}

float Font::Advance(uint32_t codepoint, float px) const {
    if (!_loaded) return px * 0.5f;  // no font: a fixed pitch keeps layout usable
    int glyph = stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codepoint));
    // Glyph 0 means the font lacks the character, which then takes the width of a question mark.
    if (glyph == 0) glyph = stbtt_FindGlyphIndex(&_info->font, '?');
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&_info->font, glyph, &advance, &lsb);
    return advance * Scale(px);
}

float Font::Kerning(uint32_t left, uint32_t right, float px) const {
    if (!_loaded) return 0;
    return stbtt_GetCodepointKernAdvance(&_info->font, static_cast<int>(left), static_cast<int>(right)) * Scale(px);
}

const std::vector<float>& Font::AtlasSizes() {
    static const std::vector<float> sizes{14, 20, 28, 40, 56, 80, 112, 160};
    return sizes;
}

// Picks the smallest baked size that reaches 92% of the request: 30 px needs 27.6 and uses 28,
// while 31 px needs 28.52 and uses 40. Requests beyond the largest size use 160.
FontAtlas* Font::AtlasFor(float px) {
    if (!_loaded) return nullptr;
    float size = AtlasSizes().back();
    for (float s : AtlasSizes())
        if (s >= px * 0.92f) {  // a touch of upscaling beats a blurry downscale of a much larger bake
            size = s;
            break;
        }
    auto& slot = _atlases[size];
    if (!slot) {
        slot = std::make_unique<FontAtlas>();
        if (!slot->Build(_data.data(), size)) {
            Log::Error("Font", "cannot bake '" + _name + "' at " + std::to_string(size) + " px");
            slot.reset();
            // Removes the empty slot, so a later request tries the bake again.
            _atlases.erase(size);
            return nullptr;
        }
    }
    return slot.get();
}

}  // namespace Engine
