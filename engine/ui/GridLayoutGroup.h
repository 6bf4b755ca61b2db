#pragma once
// Places the children in a grid of equal cells, row by row from the top-left.
// `_columns` 0 fits as many columns as the width allows; with `_fitContent`
// the group's height follows the number of rows.
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
    WY_COMPONENT(GridLayoutGroup)
public:
    void Visit(SettingsVisitor& v) override;
    Vec2 FittedSize(const RectTransform& self, const UiRect& parentRect) const override;
    void Arrange(RectTransform& self, const UiRect& rect) override;

    void SetCellSize(Vec2 s) { _cellSize = s; }
    void SetSpacing(Vec2 s) { _spacing = s; }
    void SetColumns(int n) { _columns = n; }
    void SetFitContent(bool fit) { _fitContent = fit; }
    /// Columns used for a given width, px.
    int ColumnsFor(float width) const;

private:
    UiPadding _padding;
    Vec2 _cellSize{100, 100};  // px
    Vec2 _spacing{0, 0};       // px
    int _columns = 0;          // 0: as many as fit
    bool _fitContent = false;
};

}  // namespace Engine
