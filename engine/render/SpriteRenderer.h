#pragma once
// A flat quad, textured or plain: in the entity's local XY plane (rotate the
// entity x 90° to lay it on the ground) or, with `_billboard`, facing the
// camera. Colour and alpha come from `_color` times the material's
// _BaseColor; _FlashPower blends it towards _FlashColor.
#include "engine/render/RendererComponent.h"
#include "engine/render/UiDrawList.h"

#include <string>

namespace Engine {

class SpriteRenderer : public RendererComponent {
    WY_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() { _castShadows = false; }
    void Visit(SettingsVisitor& v) override;
    void Awake() override {
        RendererComponent::Awake();
        _spawnColor = _color;
    }
    void OnSpawned() override {
        RendererComponent::OnSpawned();
        _color = _spawnColor;
    }
    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;

    const Rgba& Color() const { return _color; }
    void SetColor(const Rgba& c) { _color = c; }
    using RendererComponent::SetColor;
    const Vec2& Size() const { return _size; }
    void SetSize(const Vec2& s) { _size = s; }
    /// A texture made by the game (overrides `_texture`); 0 goes back to the content path.
    void SetTexture(TextureId id) { _textureId = id; }

private:
    Vec2 _size{1, 1};   // world units
    Rgba _color{1, 1, 1, 1};
    std::string _texture;  // content path of a PNG; empty: plain colour
    bool _billboard = false;
    bool _additive = false;
    TextureId _textureId = 0;
    Rgba _spawnColor{1, 1, 1, 1};
};

}  // namespace Engine
