#pragma once
// A configuration asset: a PNG of equal cells, numbered row by row from the
// top-left ({"asset": "SpriteSheet", "_image": "ui/icons.png", "_columns": 4}).
// The pixels are read on first use; the texture is made on first draw.
#include "engine/content/AssetRef.h"
#include "engine/render/UiTextureSource.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ContentLibrary;

class SpriteSheet : public Asset {
    WY_ASSET(SpriteSheet)
public:
    void Visit(SettingsVisitor& v) override;
    void OnLoaded() override;

    /// A sheet made from pixels in memory (generated icons, tests).
    static std::shared_ptr<SpriteSheet> FromPixels(int width, int height, std::vector<uint8_t> rgba, int columns, int rows);

    int Count() const;
    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    /// UVs of a cell (u0, v0, u1, v1; v = 0 is the image's top row).
    Vec4 Uv(int index) const;
    /// Width over height of one cell (1 until the pixels are known).
    float CellAspect() const;
    /// Reads the PNG through the content folder; logs an error once when it cannot.
    bool EnsurePixels(const ContentLibrary* content);
    TextureId Texture(UiTextureSource& source, const ContentLibrary* content);
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    std::string _image;  // content path of the PNG
    int _columns = 1;
    int _rows = 1;
    int _count = 0;      // 0: columns × rows

    int _width = 0, _height = 0;
    std::vector<uint8_t> _pixels;
    bool _triedLoad = false;
    UiTextureSource* _textureSource = nullptr;
    TextureId _texture = 0;
};

/// A setting naming one sprite: {"_sheet": "ui/icons.json", "_index": 2}.
struct SpriteRef {
    AssetRef<SpriteSheet> _sheet;
    int _index = 0;
    explicit operator bool() const { return static_cast<bool>(_sheet); }
    void Visit(SettingsVisitor& v);
};

}  // namespace Engine
