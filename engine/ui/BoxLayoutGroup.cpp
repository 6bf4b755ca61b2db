/*
 * Lays children out in one pass that serves rows and columns alike, by indexing x and y as main
 * axis a and cross axis c. FittedSize reports the length the children need, and Arrange sizes
 * them, aligns the block and places them in order.
 */
#include "engine/ui/BoxLayoutGroup.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void BoxLayoutGroup::Visit(SettingsVisitor& v) {
    v.Field("_axis", _axis);
    v.Field("_padding", _padding);
    v.Field("_spacing", _spacing);
    v.Field("_childAlignment", _childAlignment);
    v.Field("_expandCross", _expandCross);
    v.Field("_expandMain", _expandMain);
    v.Field("_fitContent", _fitContent);
}

// An axis that is not fitted is reported as -1.
Vec2 BoxLayoutGroup::FittedSize(const RectTransform&, const UiRect&) const {
    if (!_fitContent) return {-1, -1};
    auto children = LayoutChildren();
    const int a = _axis == UiAxis::Horizontal ? 0 : 1;
    float length = a == 0 ? _padding._left + _padding._right : _padding._top + _padding._bottom;
    // Spacing precedes each child but the first: three children of 100 with spacing 10 and padding
    // 5 at both ends need 10 + 100 + 110 + 110 = 330.
    for (size_t i = 0; i < children.size(); ++i) length += children[i]->SizeDelta()[a] + (i ? _spacing : 0);
    return a == 0 ? Vec2{length, -1} : Vec2{-1, length};
}

void BoxLayoutGroup::Arrange(RectTransform&, const UiRect& rect) {
    auto children = LayoutChildren();
    if (children.empty()) return;
    const int a = _axis == UiAxis::Horizontal ? 0 : 1;  // main axis
    const int c = 1 - a;                                // cross axis
    UiRect inner{rect.x + _padding._left, rect.y + _padding._top, rect.width - _padding._left - _padding._right,
                 rect.height - _padding._top - _padding._bottom};
    Vec2 innerMin = inner.Min(), innerSize = inner.Size();
    const float gaps = _spacing * static_cast<float>(children.size() - 1);
    std::vector<Vec2> sizes;
    float total = gaps;
    for (RectTransform* child : children) {
        Vec2 s = child->SizeDelta();
        // With 320 px inside and two gaps of 10, three children get 100 each. The total then
        // equals the inner length, so main-axis alignment has no effect.
        if (_expandMain) s[a] = (innerSize[a] - gaps) / static_cast<float>(children.size());
        if (_expandCross) s[c] = innerSize[c];
        sizes.push_back(s);
        total += s[a];
    }
    // Alignment of the block along the main axis and of each child across it.
    int h = static_cast<int>(_childAlignment) % 3, v = static_cast<int>(_childAlignment) / 3;
    float mainAlign = (a == 0 ? h : v) * 0.5f, crossAlign = (a == 0 ? v : h) * 0.5f;
    // Children longer than the group make the free space negative, so a centred block sticks out
    // equally at both ends.
    float pos = innerMin[a] + (innerSize[a] - total) * mainAlign;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 topLeft;
        topLeft[a] = pos;
        topLeft[c] = innerMin[c] + (innerSize[c] - sizes[i][c]) * crossAlign;
        Place(*children[i], rect, topLeft, sizes[i]);
        pos += sizes[i][a] + _spacing;
    }
}

}  // namespace Engine
