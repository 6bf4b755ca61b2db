#pragma once
// The root of a UI tree. A screen-space canvas covers the window and scales
// its tree to the window size (constant pixels, or a reference resolution
// matched on width, height or between); a world-space canvas follows its
// entity's world position projected on the screen (health bars over cars).
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"
#include "engine/content/FieldCodec.h"

#include <functional>

namespace Engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
    WY_COMPONENT(Canvas)
public:
    using WorldToScreen = std::function<bool(const Vec3& world, Vec2& screen)>;

    void Visit(SettingsVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    CanvasRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(CanvasRenderMode m) { _renderMode = m; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    void SetScaleMode(CanvasScaleMode m) { _scaleMode = m; }
    void SetReferenceResolution(Vec2 r) { _referenceResolution = r; }
    void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = m; }

    /// Canvas px to screen px for a window of this size.
    float ScaleFor(Vec2 screenSize) const;
    /// The canvas's own size in canvas px for a window of this size.
    Vec2 SizeFor(Vec2 screenSize) const;
    /// Lays out the whole tree; a world-space canvas off screen is left unseen.
    void Layout(Vec2 screenSize, const WorldToScreen& worldToScreen);
    bool IsSeen() const { return _seen; }
    RectTransform& Rect();
    /// True for a canvas with no canvas above it (nested ones are plain elements).
    bool IsRoot() const;

private:
    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int _sortOrder = 0;
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 _referenceResolution{1920, 1080};  // px
    float _matchWidthOrHeight = 0.5f;       // 0: width, 1: height
    float _scaleFactor = 1;                 // for ConstantPixelSize
    float _worldScale = 1;                  // screen px per canvas px, world space
    Vec2 _worldOffset{0, 0};                // screen px from the projected point
    bool _seen = true;
    RectTransform* _rect = nullptr;
};

}  // namespace Engine

WY_ENUM(Engine::CanvasRenderMode, "ScreenSpaceOverlay", "WorldSpace")
WY_ENUM(Engine::CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")
