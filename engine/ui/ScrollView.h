#pragma once
// A viewport that clips its children and lets the pointer drag `_content`
// horizontally and/or vertically within its bounds. NormalizedPosition runs
// from 0 (content's left / top edge at the viewport's) to 1 (right / bottom
// edge at the viewport's). Drag events carry the pointer's movement.
// The content is kept anchored and pivoted at its top-left along the axes it
// scrolls on.
#include "engine/events/Event.h"
#include "engine/ui/UiInteractable.h"

namespace Engine {

class RectTransform;

class ScrollView : public UiInteractable {
    WY_COMPONENT(ScrollView)
public:
    void Visit(SettingsVisitor& v) override;
    void Awake() override;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    /// How far the content can move, px (content size − viewport size, at least 0).
    Vec2 ScrollRange() const;
    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetAxes(bool horizontal, bool vertical) { _horizontal = horizontal, _vertical = vertical; }
    bool Clips() const { return _clip; }
    bool IsDragging() const { return _dragging; }

    Event<const UiPointerEvent&>& DragBegan() { return _dragBegan; }
    Event<const UiPointerEvent&>& Dragged() { return _dragged; }
    Event<const UiPointerEvent&>& DragEnded() { return _dragEnded; }
    Event<Vec2>& ValueChanged() { return _valueChanged; }

    bool HandlesDrag() const override { return true; }
    void OnDragBegin(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnDragEnd(const UiPointerEvent& e) override;

private:
    void PrepareContent();
    Vec2 ClampOffset(Vec2 offset) const;

    Ref<RectTransform> _content;
    bool _horizontal = false;
    bool _vertical = true;
    bool _clip = true;
    bool _dragging = false;
    Vec2 _dragStartOffset{0, 0};
    Event<const UiPointerEvent&> _dragBegan, _dragged, _dragEnded;
    Event<Vec2> _valueChanged;
};

}  // namespace Engine
