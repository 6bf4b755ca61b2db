/*
 * Gives layout groups their two shared steps: collecting the children that take part, and pinning
 * a child's box at a pixel position in the parent. Inactive children, and those being destroyed,
 * take up no slot.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void UiPadding::Visit(SettingsVisitor& v) {
    v.Field("_left", _left);
    v.Field("_right", _right);
    v.Field("_top", _top);
    v.Field("_bottom", _bottom);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Entity* child : GetEntity().Children())
        if (child->ActiveSelf() && !child->IsDestroying())
            if (RectTransform* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

void LayoutGroup::Place(RectTransform& child, const UiRect& parentRect, Vec2 topLeft, Vec2 size) {
    // Anchored at the parent's top-left corner, so position and size are plain px.
    child.SetAnchors({0, 0}, {0, 0});
    child.SetSizeDelta(size);
    Vec2 fromCorner = topLeft - parentRect.Min();
    // The anchored position refers to the pivot, not the corner: an offset of 10 with size 100 and
    // pivot 0.5 gives 60.
    child.SetAnchoredPosition(fromCorner + child.Pivot() * size);
}

}  // namespace Engine
