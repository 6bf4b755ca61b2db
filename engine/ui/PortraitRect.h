#pragma once
// Another place for an element while the screen is taller than wide (a phone
// held upright): the RectTransform fields given here replace the element's
// own in portrait, and the element's own come back in landscape. Fields left
// out keep the element's value.
//
//   {"type": "PortraitRect", "_anchoredPosition": [0, 170]}   moves a HUD panel below the top row
#include "engine/scene/Component.h"

namespace Engine {

class RectTransform;

class PortraitRect : public Component {
    WY_COMPONENT(PortraitRect)
public:
    void Visit(SettingsVisitor& v) override;
    /// Puts the portrait or the landscape values on `rect`, as the screen's shape asks.
    void Apply(RectTransform& rect);
    bool InPortrait() const { return _inPortrait; }

    void SetAnchors(Vec2 min, Vec2 max) { _anchorMin = min, _anchorMax = max; }
    void SetPivot(Vec2 p) { _pivot = p; }
    void SetAnchoredPosition(Vec2 p) { _anchoredPosition = p; }
    void SetSizeDelta(Vec2 s) { _sizeDelta = s; }

private:
    static constexpr float UNSET = -1e30f;  // a field the content leaves out
    void Swap(RectTransform& rect);

    // In portrait these hold the element's landscape values, swapped back on return.
    Vec2 _anchorMin{UNSET, UNSET};
    Vec2 _anchorMax{UNSET, UNSET};
    Vec2 _pivot{UNSET, UNSET};
    Vec2 _anchoredPosition{UNSET, UNSET};
    Vec2 _sizeDelta{UNSET, UNSET};
    bool _inPortrait = false;
};

}  // namespace Engine
