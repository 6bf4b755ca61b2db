#pragma once
// The rectangle of a UI element inside its parent's, Unity-style but in
// screen orientation: anchors and pivot run from (0, 0) at the parent's
// top-left to (1, 1) at its bottom-right, y down. The element's scale and its
// rotation about the screen normal are the entity Transform's local scale (x,
// y) and local Euler z, so tweens of the Transform move UI elements too.
//
//   anchor box  = parent rect × [anchorMin, anchorMax]
//   size        = anchor box size + sizeDelta
//   pivot point = anchor box min + anchor box size × pivot + anchoredPosition
//
// The canvas lays every element out once a frame (and on demand).
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class RectTransform : public Component {
    WY_COMPONENT(RectTransform)
public:
    void Visit(SettingsVisitor& v) override;

    const Vec2& AnchorMin() const { return _anchorMin; }
    const Vec2& AnchorMax() const { return _anchorMax; }
    const Vec2& Pivot() const { return _pivot; }
    const Vec2& AnchoredPosition() const { return _anchoredPosition; }  // px
    const Vec2& SizeDelta() const { return _sizeDelta; }                // px
    void SetAnchorMin(Vec2 a) { _anchorMin = a; }
    void SetAnchorMax(Vec2 a) { _anchorMax = a; }
    void SetAnchors(Vec2 min, Vec2 max) { _anchorMin = min, _anchorMax = max; }
    void SetPivot(Vec2 p) { _pivot = p; }
    void SetAnchoredPosition(Vec2 p) { _anchoredPosition = p; }
    void SetSizeDelta(Vec2 s) { _sizeDelta = s; }
    /// Sets sizeDelta so that the size (as of the last layout) becomes `size`.
    void SetSize(Vec2 size);

    /// The rectangle in this element's own frame (before its scale and rotation), px.
    const UiRect& Rect() const { return _rect; }
    Vec2 Size() const { return _rect.Size(); }
    /// This element's frame to screen pixels.
    const glm::mat3& LocalToScreen() const { return _localToScreen; }
    Vec2 ToScreen(Vec2 local) const { return Affine::Apply(_localToScreen, local); }
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const { return _rect.Contains(ScreenToLocal(screen)); }
    /// The four corners on screen: top-left, top-right, bottom-right, bottom-left.
    void ScreenCorners(Vec2 out[4]) const;
    /// The screen-aligned box around the element, px.
    UiRect ScreenBounds() const;
    /// The pivot on screen, px.
    Vec2 ScreenPosition() const { return ToScreen(_pivotPoint); }
    /// Moves the element (through anchoredPosition) so its pivot lands at a screen point.
    void SetScreenPosition(Vec2 screen);
    /// True once a layout pass has placed it.
    bool IsLaidOut() const { return _laidOut; }

    /// Extra scale and offset on top of the Transform's (a view's show/hide animation).
    void SetAnimationScale(float s) { _animScale = s; }
    void SetAnimationOffset(Vec2 o) { _animOffset = o; }

    /// Places this element in its parent's frame, then its children.
    void Layout(const UiRect& parentRect, const glm::mat3& parentToScreen);
    /// Places this element as a canvas root: its frame is `rect`, mapped by `toScreen`.
    void LayoutAsRoot(const UiRect& rect, const glm::mat3& toScreen);
    /// Lays out the children of an entity in the frame (rect, toScreen).
    static void LayoutChildren(Entity& entity, const UiRect& rect, const glm::mat3& toScreen);

private:
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{0, 0};  // px
    Vec2 _sizeDelta{100, 100};     // px

    UiRect _rect;
    Vec2 _pivotPoint{0, 0};
    UiRect _parentRect;
    glm::mat3 _parentToScreen{1.0f};
    glm::mat3 _localToScreen{1.0f};
    float _animScale = 1;
    Vec2 _animOffset{0, 0};
    bool _laidOut = false;
};

}  // namespace Engine
