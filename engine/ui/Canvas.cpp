/*
 * Turns a window size into a scale and a root rectangle, from which the RectTransform lays out the
 * tree. Layout works in canvas px and passes the scale on as a transform, so elements keep their
 * units at any window size. Enabling and disabling enter and remove the canvas in the scene's
 * UiSystem, if there is one.
 */
#include "engine/ui/Canvas.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace Engine {

void Canvas::Visit(SettingsVisitor& v) {
    v.Field("_renderMode", _renderMode);
    v.Field("_sortOrder", _sortOrder);
    v.Field("_scaleMode", _scaleMode);
    v.Field("_referenceResolution", _referenceResolution);
    v.Range("_matchWidthOrHeight", _matchWidthOrHeight, 0.0f, 1.0f);
    v.Field("_scaleFactor", _scaleFactor);
    v.Field("_worldScale", _worldScale);
    v.Field("_worldOffset", _worldOffset);
}

// Looked up once and cached; an entity without a RectTransform is given one, so callers always get
// a valid reference.
RectTransform& Canvas::Rect() {
    if (!_rect) _rect = GetComponent<RectTransform>();
    if (!_rect) _rect = &GetEntity().AddComponent<RectTransform>();
    return *_rect;
}

void Canvas::Awake() { Rect(); }

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Of(GetScene())) ui->Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Of(GetScene())) ui->Unregister(*this);
}

bool Canvas::IsRoot() const {
    for (Entity* e = GetEntity().Parent(); e; e = e->Parent())
        if (e->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFor(Vec2 screen) const {
    if (_renderMode == CanvasRenderMode::WorldSpace) return _worldScale;
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize || _referenceResolution.x <= 0 || _referenceResolution.y <= 0)
        return _scaleFactor > 0 ? _scaleFactor : 1.0f;
    // Keeps zero and negative sizes, such as a minimised window, out of the logarithms below.
    if (screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Logarithmic blend, so that matching halfway between width and height is fair to both.
    float lw = std::log2(screen.x / _referenceResolution.x), lh = std::log2(screen.y / _referenceResolution.y);
    // For a 1920x1080 reference and a 3840x1080 window, lw is 1 and lh is 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * Math::Clamp01(_matchWidthOrHeight));
}

Vec2 Canvas::SizeFor(Vec2 screen) const {
    // The cast is needed because Rect may cache or add the component.
    if (_renderMode == CanvasRenderMode::WorldSpace) return const_cast<Canvas*>(this)->Rect().SizeDelta();
    float s = ScaleFor(screen);
    return screen / s;
}

void Canvas::Layout(Vec2 screen, const WorldToScreen& worldToScreen) {
    RectTransform& rt = Rect();
    float s = ScaleFor(screen);
    if (_renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        _seen = true;
        rt.LayoutAsRoot({0, 0, screen.x / s, screen.y / s}, Affine::Scale({s, s}));
        return;
    }
    Vec2 at;
    _seen = worldToScreen && worldToScreen(GetTransform().Position(), at);
    // An unseen canvas, including one given no projection function, keeps its previous layout.
    if (!_seen) return;
    Vec2 size = rt.SizeDelta();
    // Puts the pivot at the origin, so that scaling leaves it in place and the translation carries
    // it to the projected point. A 200x40 canvas with a centred pivot starts at (-100, -20).
    UiRect rect{-rt.Pivot().x * size.x, -rt.Pivot().y * size.y, size.x, size.y};
    rt.LayoutAsRoot(rect, Affine::Translate(at + _worldOffset) * Affine::Scale({s, s}));
}

}  // namespace Engine
