#pragma once
// A TrueType font: exact metrics at any pixel size for layout, and glyph
// atlases baked on demand at a few sizes for drawing.
#include "engine/ui/FontAtlas.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Reads a .ttf file; logs a located error and returns false when it cannot.
    bool LoadFile(const std::filesystem::path& file);
    bool LoadMemory(std::vector<unsigned char> data, std::string name = "memory");
    bool IsLoaded() const { return _loaded; }
    const std::string& Name() const { return _name; }

    // Metrics in px for a font size of `px` (the em height).
    float Ascent(float px) const;   // above the baseline, positive
    float Descent(float px) const;  // below the baseline, positive
    float LineHeight(float px) const;
    float Advance(uint32_t codepoint, float px) const;
    float Kerning(uint32_t left, uint32_t right, float px) const;
    bool HasGlyph(uint32_t codepoint) const;

    /// The atlas to draw text of `px` screen pixels with (the nearest baked
    /// size at or above it), built on first use.
    FontAtlas* AtlasFor(float px);
    static const std::vector<float>& AtlasSizes();

private:
    float Scale(float px) const;
    struct Info;
    std::unique_ptr<Info> _info;
    std::vector<unsigned char> _data;
    std::map<float, std::unique_ptr<FontAtlas>> _atlases;
    std::string _name;
    bool _loaded = false;
    int _ascent = 0, _descent = 0, _lineGap = 0;  // font units
};

}  // namespace Engine
