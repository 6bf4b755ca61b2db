#pragma once
// A sprite or a plain colour filling its rectangle, tinted, with an optional
// fill amount: horizontal, vertical, or radial (clockwise from the top).
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiRect.h"

namespace Engine {

enum class ImageFill { None, Horizontal, Vertical, Radial };

class UIImage : public Graphic {
    WY_COMPONENT(UIImage)
public:
    void Visit(SettingsVisitor& v) override;
    void Emit(UiDrawBuilder& builder, const RectTransform& rect, const Rgba& tint) override;

    const SpriteRef& Sprite() const { return _sprite; }
    void SetSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    void SetSprite(std::shared_ptr<SpriteSheet> sheet, int index);
    /// Shows a texture made elsewhere (a snapshot of the screen) instead of the
    /// sprite; 0 goes back to the sprite. UVs (u0, v0, u1, v1).
    void SetTexture(TextureId texture, Vec4 uv = {0, 0, 1, 1}) { _texture = texture, _textureUv = uv; }
    TextureId Texture() const { return _texture; }
    ImageFill FillMethod() const { return _fillMethod; }
    void SetFillMethod(ImageFill m) { _fillMethod = m; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float f) { _fillAmount = Math::Clamp01(f); }
    /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the
    /// bottom, 1 from the top. Radial: ignored (always from the top).
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    void SetClockwise(bool cw) { _clockwise = cw; }

private:
    void EmitRadial(UiDrawBuilder& b, const UiRect& r, Vec4 uv, const Rgba& color, TextureId tex);

    SpriteRef _sprite;
    ImageFill _fillMethod = ImageFill::None;
    float _fillAmount = 1;  // 0..1
    int _fillOrigin = 0;
    bool _clockwise = true;
    bool _preserveAspect = false;
    TextureId _texture = 0;           // a raw texture, when set
    Vec4 _textureUv{0, 0, 1, 1};
};

}  // namespace Engine

WY_ENUM(Engine::ImageFill, "None", "Horizontal", "Vertical", "Radial")
