/*
 * Cuts one image into a grid of equal cells and serves the UVs of a cell and a texture of the
 * whole sheet. Pixels come from memory through FromPixels or from the content path, decoded by
 * EnsurePixels on first need. Texture calls that before creating its handle, then reuses the
 * handle while the same source asks.
 */
#include "engine/ui/SpriteSheet.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/log/Log.h"

#include <stb/stb_image.h>

#include <algorithm>

namespace Engine {

void SpriteSheet::Visit(SettingsVisitor& v) {
    v.Field("_image", _image);
    v.Field("_columns", _columns, FieldDomain::AtLeast(1));
    v.Field("_rows", _rows, FieldDomain::AtLeast(1));
    v.Field("_count", _count, FieldDomain::AtLeast(0));
}

void SpriteSheet::OnLoaded() {
    if (_columns < 1 || _rows < 1) {
        Log::Error("SpriteSheet", "'" + AssetPath() + "': _columns and _rows must be at least 1; using 1");
        _columns = std::max(1, _columns);
        _rows = std::max(1, _rows);
    }
}

std::shared_ptr<SpriteSheet> SpriteSheet::FromPixels(int width, int height, std::vector<uint8_t> rgba, int columns,
                                                     int rows) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->_width = width;
    sheet->_height = height;
    sheet->_pixels = std::move(rgba);
    sheet->_columns = std::max(1, columns);
    sheet->_rows = std::max(1, rows);
    // Counts as already tried, so EnsurePixels never looks for a file here, even if the buffer is
    // empty.
    sheet->_triedLoad = true;
    return sheet;
}

int SpriteSheet::Count() const { return _count > 0 ? std::min(_count, _columns * _rows) : _columns * _rows; }

Vec4 SpriteSheet::Uv(int index) const {
    // Out-of-range indices land on the nearest counted cell. With 4 columns and 2 rows, index 5 is
    // column 1, row 1: (0.25, 0.5, 0.5, 1).
    index = std::clamp(index, 0, std::max(0, Count() - 1));
    float cw = 1.0f / static_cast<float>(_columns), ch = 1.0f / static_cast<float>(_rows);
    float u0 = static_cast<float>(index % _columns) * cw, v0 = static_cast<float>(index / _columns) * ch;
    return {u0, v0, u0 + cw, v0 + ch};
}

float SpriteSheet::CellAspect() const {
    if (_width <= 0 || _height <= 0) return 1.0f;
    return (static_cast<float>(_width) / static_cast<float>(_columns)) / (static_cast<float>(_height) / static_cast<float>(_rows));
}

bool SpriteSheet::EnsurePixels(const ContentLibrary* content) {
    if (!_pixels.empty()) return true;
    if (_triedLoad || !content) return false;
    // Set before the attempt so a failed read is logged once, not on every draw. A call without
    // content returns earlier and leaves a later try open.
    _triedLoad = true;
    auto file = content->Resolve(_image);
    int w = 0, h = 0, n = 0;
    // The 4 makes stb return RGBA whatever the file holds, which the size of the copy below relies
    // on.
    unsigned char* data = file.empty() ? nullptr : stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("SpriteSheet", "'" + AssetPath() + "': cannot read the image '" + _image + "'");
        return false;
    }
    _width = w;
    _height = h;
    _pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

TextureId SpriteSheet::Texture(UiTextureSource& source, const ContentLibrary* content) {
    if (_textureSource == &source && _texture != 0) return _texture;
    if (!EnsurePixels(content)) return 0;
    _texture = source.CreateTexture(_width, _height, _pixels.data());
    _textureSource = &source;
    return _texture;
}

void SpriteRef::Visit(SettingsVisitor& v) {
    v.Field("_sheet", _sheet);
    v.Field("_index", _index);
}

}  // namespace Engine
