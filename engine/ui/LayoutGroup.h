#pragma once
// Base of the components that place the children of their element (bars,
// lists, grids). The layout pass asks the group to arrange the children
// before they lay out their own subtrees.
#include "engine/scene/Component.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace Engine {

class RectTransform;

struct UiPadding {
    float _left = 0, _right = 0, _top = 0, _bottom = 0;  // px
    void Visit(SettingsVisitor& v);
};

class LayoutGroup : public Component {
public:
    /// The size the children need along the axes the group fits (fit-content), px;
    /// a component of -1 means "leave as it is".
    virtual Vec2 FittedSize(const RectTransform& self, const UiRect& parentRect) const = 0;
    /// Sets the children's anchors, position and size inside `rect`.
    virtual void Arrange(RectTransform& self, const UiRect& rect) = 0;

protected:
    /// The active children that carry a RectTransform, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    /// Places a child's box (top-left and size, px, in the parent's frame).
    static void Place(RectTransform& child, const UiRect& parentRect, Vec2 topLeft, Vec2 size);
};

}  // namespace Engine
