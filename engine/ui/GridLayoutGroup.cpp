/*
 * Lays children out in equal cells, filling each row before the next. Fitting and arranging both
 * take their column count from ColumnsFor, so the fitted height matches the rows placed when the
 * widths agree.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void GridLayoutGroup::Visit(SettingsVisitor& v) {
    v.Field("_padding", _padding);
    v.Field("_cellSize", _cellSize);
    v.Field("_spacing", _spacing);
    v.Field("_columns", _columns, FieldDomain::AtLeast(0));
    v.Field("_fitContent", _fitContent);
}

int GridLayoutGroup::ColumnsFor(float width) const {
    if (_columns > 0) return _columns;
    float inner = width - _padding._left - _padding._right;
    // n cells have n - 1 gaps, hence the one extra spacing: 320 px with 100 px cells and 10 px
    // gaps gives 330 / 110 = 3. The small bias keeps rounding from losing an exact fit.
    int n = static_cast<int>(std::floor((inner + _spacing.x) / (_cellSize.x + _spacing.x) + 1e-4f));
    return std::max(1, n);
}

Vec2 GridLayoutGroup::FittedSize(const RectTransform& self, const UiRect& parentRect) const {
    if (!_fitContent) return {-1, -1};
    int count = static_cast<int>(LayoutChildren().size());
    // Width comes from the anchors, as only the parent's rectangle is given.
    int columns = ColumnsFor((self.AnchorMax().x - self.AnchorMin().x) * parentRect.width + self.SizeDelta().x);
    // Rounds up: 7 children in 3 columns take 3 rows.
    int rows = (count + columns - 1) / columns;
    float h = _padding._top + _padding._bottom + rows * _cellSize.y + std::max(0, rows - 1) * _spacing.y;
    return {-1, h};
}

void GridLayoutGroup::Arrange(RectTransform&, const UiRect& rect) {
    auto children = LayoutChildren();
    int columns = ColumnsFor(rect.width);
    for (size_t i = 0; i < children.size(); ++i) {
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Vec2 topLeft{rect.x + _padding._left + col * (_cellSize.x + _spacing.x),
                     rect.y + _padding._top + row * (_cellSize.y + _spacing.y)};
        Place(*children[i], rect, topLeft, _cellSize);
    }
}

}  // namespace Engine
