#pragma once
// Keeps an element inside the screen's safe area (UiSystem::SafeInsets):
// its anchors resolve against the part of its parent that the notch, the
// rounded corners and the home indicator leave free, so a stretched panel
// fills that part and a centred one centres in it. With `_fit` an element
// laid out larger than that part (a landscape panel on a portrait phone) is
// scaled down about its pivot until it fits, `_margin` canvas px short of
// each free edge. Backgrounds stay outside it and keep covering the screen.
//
// With `_designSize` the element is that size, centred in the free part,
// whatever its anchors say: a screen whose pieces are placed around the centre
// of a fixed design (1920 x 1080) is fitted whole. `_portraitDesignSize` is the
// design's size while the screen is taller than wide (its pieces then move
// with their PortraitRect), so an upright phone gets a frame of its own shape.
//
//   {"type": "SafeArea"}  on a screen's panel or on a HUD's root
//   {"type": "SafeArea", "_designSize": [1920, 1080]}  on a screen laid out around its centre
//   {"type": "SafeArea", "_designSize": [1920, 1080], "_portraitDesignSize": [1080, 1900]}
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class SafeArea : public Component {
    WY_COMPONENT(SafeArea)
public:
    void Visit(SettingsVisitor& v) override;

    /// The parent's rectangle (in the parent's frame) cut to the safe area; the
    /// parent's own rectangle when there is no UI system or nothing would be left.
    UiRect Confine(const UiRect& parentRect, const glm::mat3& parentToScreen) const;
    /// The scale (1 at most) about `pivot` that brings `rect` inside `room`;
    /// 1 when it already lies inside or fitting is off.
    float FitScale(const UiRect& rect, Vec2 pivot, const UiRect& room) const;

    /// The fixed size the element takes (canvas px) on the screen's shape; none when zero.
    Vec2 DesignSize() const;
    bool Fits() const { return _fit; }
    void SetFit(bool on) { _fit = on; }
    void SetMargin(float px) { _margin = px < 0 ? 0 : px; }

private:
    bool _fit = true;
    float _margin = 24;  // canvas px kept free at each edge when an element is scaled to fit
    Vec2 _designSize{0, 0};  // canvas px; zero: the element's own anchors and size
    Vec2 _portraitDesignSize{0, 0};  // canvas px on an upright screen; zero: `_designSize` there too
};

}  // namespace Engine
