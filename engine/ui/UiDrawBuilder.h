#pragma once
// Appends the UI's triangles to a UiDrawList: element frames mapped to screen
// pixels, batched by texture and clip rectangle.
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace Engine {

class UiTextureSource;
class ContentLibrary;
class Font;

class UiDrawBuilder {
public:
    UiDrawBuilder(UiDrawList& list, UiTextureSource* textures, const ContentLibrary* content, Font* font)
        : _list(list), _textures(textures), _content(content), _font(font) {}

    UiTextureSource* Textures() const { return _textures; }
    const ContentLibrary* Content() const { return _content; }
    Font* DefaultFont() const { return _font; }

    void SetTransform(const glm::mat3& localToScreen) { _transform = localToScreen; }
    const glm::mat3& Transform() const { return _transform; }
    /// Screen px per local px (the canvas scale times the element's scale).
    float PixelScale() const;

    /// Clipping by screen rectangles; nested clips intersect.
    void PushClip(const UiRect& screen);
    void PopClip();
    const UiRect* CurrentClip() const { return _clips.empty() ? nullptr : &_clips.back(); }

    /// A rectangle of the element's frame with UVs (u0, v0, u1, v1).
    void Quad(const UiRect& local, Vec4 uv, Rgba color, TextureId texture = 0, bool alphaTexture = false);
    /// Triangles of the element's frame (positions local, indices into them).
    void Triangles(const std::vector<Vec2>& local, const std::vector<Vec2>& uv, const std::vector<uint32_t>& indices,
                   Rgba color, TextureId texture = 0, bool alphaTexture = false);

private:
    void Batch(TextureId texture, bool alphaTexture, uint32_t indexCount);

    UiDrawList& _list;
    UiTextureSource* _textures;
    const ContentLibrary* _content;
    Font* _font;
    glm::mat3 _transform{1.0f};
    std::vector<UiRect> _clips;
};

}  // namespace Engine
