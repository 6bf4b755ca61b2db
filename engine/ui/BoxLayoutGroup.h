#pragma once
// Places the children in a row (Horizontal) or a column (Vertical): padding,
// spacing, alignment of the block, and optionally children stretched across
// the group and the group fitted to its children along its axis.
#include "engine/ui/LayoutGroup.h"

namespace Engine {

enum class UiAxis { Horizontal, Vertical };

class BoxLayoutGroup : public LayoutGroup {
    WY_COMPONENT(BoxLayoutGroup)
public:
    void Visit(SettingsVisitor& v) override;
    Vec2 FittedSize(const RectTransform& self, const UiRect& parentRect) const override;
    void Arrange(RectTransform& self, const UiRect& rect) override;

    void SetAxis(UiAxis axis) { _axis = axis; }
    void SetSpacing(float s) { _spacing = s; }
    void SetFitContent(bool fit) { _fitContent = fit; }
    void SetPadding(UiPadding p) { _padding = p; }
    void SetExpandCross(bool expand) { _expandCross = expand; }
    void SetExpandMain(bool expand) { _expandMain = expand; }

private:
    UiAxis _axis = UiAxis::Horizontal;
    UiPadding _padding;
    float _spacing = 0;                         // px between children
    TextAlign _childAlignment = TextAlign::UpperLeft;
    bool _expandCross = true;   // children fill the group across its axis
    bool _expandMain = false;   // children share the whole length of the axis equally
    bool _fitContent = false;   // the group's length along its axis fits the children
};

}  // namespace Engine

WY_ENUM(Engine::UiAxis, "Horizontal", "Vertical")
