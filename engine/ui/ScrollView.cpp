/*
 * Moves a content rectangle inside a viewport, by dragging or by a 0..1 position, and raises
 * events as it goes. The content's anchored position holds the scroll state: it runs from 0 at the
 * start to minus the scroll range at the end, and the normalized position is worked out from it on
 * request. This relies on the content being anchored and pivoted at 0 on its scrolling axes, which
 * both Awake and SetContent arrange.
 */
#include "engine/ui/ScrollView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ScrollView::Visit(SettingsVisitor& v) {
    VisitInteractable(v);
    v.Field("_content", _content);
    v.Field("_horizontal", _horizontal);
    v.Field("_vertical", _vertical);
    v.Field("_clip", _clip);
}

void ScrollView::Awake() { PrepareContent(); }

void ScrollView::SetContent(RectTransform* content) {
    _content = Ref<RectTransform>(content);
    PrepareContent();
}

// Touches just the axes that scroll; the other axis keeps its own anchors and pivot, so the
// content can still stretch across the viewport there.
void ScrollView::PrepareContent() {
    if (!_content) return;
    Vec2 mn = _content->AnchorMin(), mx = _content->AnchorMax(), pv = _content->Pivot();
    for (int a = 0; a < 2; ++a)
        if (a == 0 ? _horizontal : _vertical) {
            mn[a] = mx[a] = 0;
            pv[a] = 0;
        }
    _content->SetAnchors(mn, mx);
    _content->SetPivot(pv);
}

Vec2 ScrollView::ScrollRange() const {
    const RectTransform* viewport = GetComponent<RectTransform>();
    if (!_content || !viewport) return {0, 0};
    Vec2 range = _content->Size() - viewport->Size();
    return {std::max(0.0f, range.x), std::max(0.0f, range.y)};
}

Vec2 ScrollView::ClampOffset(Vec2 offset) const {
    Vec2 range = ScrollRange();
    // Content 800 px wide in a 500 px viewport has a range of 300, so x is held in -300..0. An
    // axis that does not scroll passes through unclamped.
    return {_horizontal ? Math::Clamp(offset.x, -range.x, 0.0f) : offset.x,
            _vertical ? Math::Clamp(offset.y, -range.y, 0.0f) : offset.y};
}

Vec2 ScrollView::NormalizedPosition() const {
    if (!_content) return {0, 0};
    Vec2 range = ScrollRange(), at = _content->AnchoredPosition();
    // An offset of -150 with a range of 300 gives 0.5. Content that fits has range 0 and reports
    // 0, which avoids dividing by it.
    return {range.x > 0 ? Math::Clamp01(-at.x / range.x) : 0.0f, range.y > 0 ? Math::Clamp01(-at.y / range.y) : 0.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
    if (!_content) return;
    Vec2 before = NormalizedPosition();
    Vec2 range = ScrollRange(), at = _content->AnchoredPosition();
    if (_horizontal) at.x = -Math::Clamp01(n.x) * range.x;
    if (_vertical) at.y = -Math::Clamp01(n.y) * range.y;
    _content->SetAnchoredPosition(at);
    if (NormalizedPosition() != before) _valueChanged.Invoke(NormalizedPosition());
}

// The pointer's movement since the press in the viewport's own frame (the canvas may be scaled).
static Vec2 LocalTotal(const RectTransform* viewport, const UiPointerEvent& e) {
    return viewport ? viewport->ScreenToLocal(e.position) - viewport->ScreenToLocal(e.pressPosition) : e.totalDelta;
}

void ScrollView::OnDragBegin(const UiPointerEvent& e) {
    _dragging = true;
    // The content has not moved since the press: from here on it follows the finger exactly.
    _dragStartOffset = _content ? _content->AnchoredPosition() : Vec2{0, 0};
    _dragBegan.Invoke(e);
    OnDrag(e);
}

void ScrollView::OnDrag(const UiPointerEvent& e) {
    if (_content && IsInteractable()) {
        Vec2 total = LocalTotal(GetComponent<RectTransform>(), e);
        Vec2 offset = _content->AnchoredPosition();
        // Measured from the offset at the start of the drag rather than added up event by event,
        // so clamping at an edge loses no movement.
        Vec2 wanted = _dragStartOffset + total;
        if (_horizontal) offset.x = wanted.x;
        if (_vertical) offset.y = wanted.y;
        Vec2 before = NormalizedPosition();
        _content->SetAnchoredPosition(ClampOffset(offset));
        if (NormalizedPosition() != before) _valueChanged.Invoke(NormalizedPosition());
    }
    // Listeners hear of pointer movement even when the content is missing or the view is not
    // interactable.
    if (e.delta != Vec2{0, 0}) _dragged.Invoke(e);
}

void ScrollView::OnDragEnd(const UiPointerEvent& e) {
    _dragging = false;
    _dragEnded.Invoke(e);
}

}  // namespace Engine
