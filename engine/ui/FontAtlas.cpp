/*
 * Rasterises a fixed character set from one font at one pixel size into a single coverage bitmap,
 * and turns that bitmap into a texture on request. Build comes first: it fills the bitmap, the
 * glyph table and the sizes, and Find and Texture read only what it left. Glyph rectangles stay in
 * pixels at the baked size, so a caller drawing at another size has to scale them.
 */
#include "engine/ui/FontAtlas.h"

#include <stb/stb_truetype.h>

namespace Engine {

const std::vector<uint32_t>& FontAtlas::Charset() {
    static const std::vector<uint32_t> set = [] {
        std::vector<uint32_t> cps;
        for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
        // Resumes at 160 because 127 to 159 are control codes with nothing to draw.
        for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
        // Punctuation, currency and symbols the screens use.
        for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2190u,
                           0x2192u, 0x2605u, 0x2606u, 0x2713u, 0x2715u, 0xFFFDu})
            cps.push_back(c);
        return cps;
    }();
    return set;
}

bool FontAtlas::Build(const unsigned char* fontData, float pixelSize) {
    const auto& cps = Charset();
    std::vector<int> codepoints(cps.begin(), cps.end());
    std::vector<stbtt_packedchar> packed(cps.size());
    // Grow the bitmap until every glyph fits.
    for (int w = 256, h = 256; w <= 4096; (w <= h ? w : h) *= 2) {
        // Each attempt starts from a cleared bitmap. The smaller side doubles after a failure:
        // 256x256, 512x256, 512x512, and so on up to 4096x4096.
        std::vector<uint8_t> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        stbtt_pack_context pc;
        // Stride 0 means tightly packed rows; the padding of 1 keeps neighbouring glyphs apart.
        if (!stbtt_PackBegin(&pc, bitmap.data(), w, h, 0, 1, nullptr)) return false;
        stbtt_PackSetOversampling(&pc, 1, 1);
        stbtt_pack_range range{};
        range.font_size = STBTT_POINT_SIZE(pixelSize);  // em size, as layout measures
        range.first_unicode_codepoint_in_range = 0;
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        range.chardata_for_range = packed.data();
        int ok = stbtt_PackFontRanges(&pc, fontData, 0, &range, 1);
        stbtt_PackEnd(&pc);
        // Zero means that not every glyph was packed, so the next larger bitmap is tried. The
        // members are untouched until a pass succeeds, so a failed Build keeps the earlier atlas.
        if (!ok) continue;
        _pixelSize = pixelSize;
        _width = w;
        _height = h;
        _coverage = std::move(bitmap);
        _glyphs.clear();
        for (size_t i = 0; i < cps.size(); ++i) {
            const stbtt_packedchar& p = packed[i];
            FontGlyph g;
            g.u0 = p.x0 / static_cast<float>(w);
            g.v0 = p.y0 / static_cast<float>(h);
            g.u1 = p.x1 / static_cast<float>(w);
            g.v1 = p.y1 / static_cast<float>(h);
            g.x0 = p.xoff;
            g.y0 = p.yoff;
            g.x1 = p.xoff2;
            g.y1 = p.yoff2;
            g.advance = p.xadvance;
            _glyphs[cps[i]] = g;
        }
        // Forgets the old handle, so the next Texture call uploads the new bitmap.
        _texture = 0;
        _textureSource = nullptr;
        return true;
    }
    return false;
}

const FontGlyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return &it->second;
    // '?' is part of the character set, so null comes back only when no Build has succeeded.
    it = _glyphs.find('?');
    return it != _glyphs.end() ? &it->second : nullptr;
}

TextureId FontAtlas::Texture(UiTextureSource& source) {
    if (_textureSource == &source && _texture != 0) return _texture;
    std::vector<uint8_t> rgba(_coverage.size() * 4);
    for (size_t i = 0; i < _coverage.size(); ++i) {
        uint8_t c = _coverage[i];
        rgba[i * 4 + 0] = c;
        rgba[i * 4 + 1] = c;
        rgba[i * 4 + 2] = c;
        rgba[i * 4 + 3] = c;
    }
    _texture = source.CreateTexture(_width, _height, rgba.data());
    _textureSource = &source;
    return _texture;
}

}  // namespace Engine
