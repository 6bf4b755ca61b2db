/*
 * Moves a scroll view between evenly spaced snap positions, one per page, by routines timed in
 * real seconds. A drag's end picks `_headingPage` and starts the waiting routine, which then runs
 * Snap; Snap ends in SetPage, which tells the page points and the store. The store's PageOpened
 * event comes back to OnPageOpened, which must tell this echo from a page opened elsewhere, or a
 * settled view would start gliding again. Awake finds the scroll view and fills `_values` before
 * the other methods rely on them.
 */
#include "game/store/ContentSnapping.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "game/store/UIPagesPoints.h"
#include "game/store/UISkinStorePage.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {
constexpr float APPROX = 1e-3f;  // normalised position, and px of a movement that counts as none
}

void ContentSnapping::Visit(Engine::SettingsVisitor& v) {
    v.Field("_snappingDuration", _snappingDuration);
    v.Field("_widgetsLen", _widgetsLen);
    v.Field("_pages", _pages);
    v.Field("_waitingAfterDrag", _waitingAfterDrag);
}

void ContentSnapping::Awake() {
    _scrollRect = GetComponent<Engine::ScrollView>();
    _page = GetEntity().GetComponentInParent<UISkinStorePage>();
    CalculateValues();
    if (UIPagesPoints* points = _pages.Get()) points->SetWidgets(_widgetsLen);
    if (Engine::ScrollView* scroll = _scrollRect.Get()) {
        _dragBeganSub = scroll->DragBegan().Subscribe([this](const Engine::UiPointerEvent&) { OnDragBegan(); });
        _dragEndedSub = scroll->DragEnded().Subscribe([this](const Engine::UiPointerEvent& e) { OnDragEnded(e.delta.x); });
    }
}

void ContentSnapping::Start() { StartRoutine(ResetAtEndOfFrame()); }

Engine::Routine ContentSnapping::ResetAtEndOfFrame() {
    co_await Engine::WaitEndOfFrame{};
    SetNormalizePosition(0);
}

void ContentSnapping::OnEnable() {
    if (UISkinStorePage* store = _page.Get()) _pageSub = store->PageOpened.Subscribe([this](int p) { OnPageOpened(p); });
    // One glide at a time: two running Snap routines would both write the scroll position each
    // frame.
    StopRoutine(_snappingRoutine);
    // NearestPage gives -1 when no snap position matches, and the heading must be a real page
    // index.
    _headingPage = std::max(NearestPage(), 0);
    _snappingRoutine = StartRoutine(Snap(CalculateSnappingVal()));
}

void ContentSnapping::OnDisable() {
    _pageSub.Reset();
    // A drag cut short by disabling may never report its end; a flag left set would keep
    // OnPageOpened from gliding to pages opened later.
    _dragging = false;
}

float ContentSnapping::NormalizePosition() const {
    const Engine::ScrollView* scroll = _scrollRect.Get();
    return scroll ? scroll->NormalizedPosition().x : 0.0f;
}

void ContentSnapping::SetNormalizePosition(float x) {
    if (Engine::ScrollView* scroll = _scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(x);
}

void ContentSnapping::CalculateValues() {
    _values.clear();
    // With fewer than two pages the division below would have a zero or negative divisor, so a
    // single position 0 stands in.
    if (_widgetsLen < 2) {
        _values.push_back(0);
        return;
    }
    // Three pages give 0, 0.5 and 1; five give 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < _widgetsLen; ++i) _values.push_back(float(i) / float(_widgetsLen - 1));
}

float ContentSnapping::CalculateSnappingVal() const {
    if (_widgetsLen < 2 || _values.empty()) return 0;
    const float at = NormalizePosition();
    float best = _values.front();
    // The strict comparison keeps the earlier page on a tie: with three pages, a view at 0.25 is
    // as far from 0 as from 0.5 and stays with 0.
    for (float v : _values)
        if (std::fabs(at - v) < std::fabs(at - best)) best = v;
    return best;
}

float ContentSnapping::CalculateSnappingVal(int widgetNum) const {
    if (widgetNum >= 0 && widgetNum < _widgetsLen && widgetNum < static_cast<int>(_values.size()))
        return _values[static_cast<size_t>(widgetNum)];
    return CalculateSnappingVal();
}

int ContentSnapping::NearestPage() const {
    if (_widgetsLen < 2) return 0;
    const float nearest = CalculateSnappingVal();
    for (size_t i = 0; i < _values.size(); ++i)
        if (std::fabs(_values[i] - nearest) < APPROX) return static_cast<int>(i);
    return -1;
}

// A positive movement goes to the lower page. With three pages, a drag from page 2 ending in -8 px
// asks for page 3 and is held to 2.
int ContentSnapping::PageAfterDrag(int fromPage, float deltaX) const {
    if (std::fabs(deltaX) < APPROX) return fromPage;
    return ClampPage(deltaX > 0 ? fromPage - 1 : fromPage + 1);
}

// The inner max keeps the upper bound at 0 or more, since std::clamp needs its bounds in order
// even when there are no pages.
int ContentSnapping::ClampPage(int page) const { return std::clamp(page, 0, std::max(_widgetsLen, 1) - 1); }

void ContentSnapping::OnDragBegan() {
    // A flick while the view still glides (or waits to) counts from where it is heading,
    // not from where it shows: two quick flicks turn two pages.
    const bool moving = IsSnapping();
    _dragging = true;
    // From here IsSnapping reports false, which is why `moving` is read before these stops.
    StopRoutine(_waitingRoutine);
    StopRoutine(_snappingRoutine);
    _openAtDragBegin = _page ? _page->CurrentPageIndex() : NearestPage();
    // A view at rest starts from the store's open page; a moving one keeps its heading. A flick
    // from page 0 heads to 1, and a second one begun before it settles starts at 1 and heads to 2.
    if (!moving) _headingPage = _openAtDragBegin;
    _dragStartPage = _headingPage;
    _turnDuringDrag = 0;
}

void ContentSnapping::OnDragEnded(float deltaX) {
    _dragging = false;
    // A swipe that turned the page during the drag has chosen the way: one page on from the start.
    _headingPage = _turnDuringDrag != 0 ? ClampPage(_dragStartPage + _turnDuringDrag) : PageAfterDrag(_dragStartPage, deltaX);
    StopRoutine(_waitingRoutine);
    _waitingRoutine = StartRoutine(WaitingAndSnap());
}

// Snap is awaited inside this routine, so `_waitingRoutine` counts as running through the glide
// too, and stopping it ends both the wait and the glide.
Engine::Routine ContentSnapping::WaitingAndSnap() {
    co_await Engine::WaitRealSeconds{_waitingAfterDrag};
    StopRoutine(_snappingRoutine);
    co_await Snap(CalculateSnappingVal(_headingPage));
}

// The position comes from the time elapsed, not from steps per frame, so the glide lasts as long
// at any frame rate. From 0 to 0.5 over 0.1 s, the view is at 0.25 after 0.05 s. A duration of 0
// jumps to the end in the first pass.
Engine::Routine ContentSnapping::Snap(float endVal) {
    const float start = NormalizePosition();
    const float startTime = GetScene().GetTime().RealNow();
    while (true) {
        const float elapsed = GetScene().GetTime().RealNow() - startTime;
        const float t = _snappingDuration > 0 ? std::min(elapsed / _snappingDuration, 1.0f) : 1.0f;
        SetNormalizePosition(start + (endVal - start) * t);
        // The small tolerance spares an extra frame when rounding leaves the elapsed time just
        // short of the duration.
        if (elapsed + 1e-4f >= _snappingDuration) {
            SetPage();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void ContentSnapping::SetPage() {
    const int page = NearestPage();
    if (page < 0) return;
    if (UIPagesPoints* points = _pages.Get()) points->SetPage(page);
    if (UISkinStorePage* store = _page.Get()) store->OpenPage(page);
}

void ContentSnapping::OnPageOpened(int page) {
    // During a drag the drag's end decides (a swipe that turned the page gives it the way);
    // while it waits to glide, the glide goes there.
    if (_dragging) {
        // Only the direction is kept: going from page 0 to page 2 during the drag still counts as
        // +1, one page on from the drag's start.
        if (page != _openAtDragBegin) _turnDuringDrag = page > _openAtDragBegin ? 1 : -1;
        return;
    }
    _headingPage = page;
    // The carousel's own SetPage, or a page it already shows: nothing to move.
    if (_waitingRoutine.IsRunning() || page == NearestPage()) return;
    StopRoutine(_snappingRoutine);
    _snappingRoutine = StartRoutine(Snap(CalculateSnappingVal(page)));
}

}  // namespace Game
