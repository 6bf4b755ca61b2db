/*
 * Brings a scroll list to rest on one of several evenly spaced positions. Snap runs when the
 * component is enabled and when a drag ends: it reads the position along the bar's axis, asks
 * SnapTarget for the nearest stop, then glides there. The number of stops follows from the widget
 * count that MainView reports.
 */
#include "libs/debugtool/ScrollRectSnapping.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/ScrollView.h"
#include "libs/debugtool/MainView.h"

#include <cmath>

namespace Velmor::DebugTool {

void ScrollRectSnapping::Visit(Engine::SettingsVisitor& v) { v.Field("_snappingDuration", _snappingDuration, Engine::FieldDomain::AtLeast(0)); }

void ScrollRectSnapping::Awake() {
    _scrollRect = GetComponent<Engine::ScrollView>();
    _mainView = GetEntity().GetComponentInParent<MainView>();
    if (_scrollRect) _dragEnd = _scrollRect->DragEnded().Subscribe([this](const Engine::UiPointerEvent&) { Snap(); });
}

void ScrollRectSnapping::OnEnable() { Snap(); }

void ScrollRectSnapping::Start() { StartRoutine(GoToStart()); }

// Stops lie at i / steps from 0 to 1, with n halved for a horizontal list. Ten horizontal widgets
// give n = 5 and steps = 3, so the stops are 0, 1/3, 2/3 and 1, and position 0.4 goes to 1/3. With
// n below 3 the answer is 0.
float ScrollRectSnapping::SnapTarget(int widgets, bool horizontal, float position) {
    const int n = horizontal ? static_cast<int>(std::nearbyint(widgets / 2.0)) : widgets;
    if (n < 3) return 0;
    const int steps = n - 2;
    float best = 0;
    float bestDistance = std::abs(position);
    for (int i = 1; i <= steps; ++i) {
        const float point = static_cast<float>(i) / static_cast<float>(steps);
        // The strict comparison keeps the lower stop on a tie.
        if (const float d = std::abs(position - point); d < bestDistance) best = point, bestDistance = d;
    }
    return best;
}

// Without a MainView the list counts as horizontal.
static bool IsHorizontal(const MainView* view) { return !view || view->Orientation() == OrientationMode::Hor; }

float ScrollRectSnapping::Position() const {
    if (!_scrollRect) return 0;
    const Engine::Vec2 p = _scrollRect->NormalizedPosition();
    return IsHorizontal(_mainView.Get()) ? p.x : p.y;
}

void ScrollRectSnapping::SetPosition(float p) {
    if (!_scrollRect) return;
    if (IsHorizontal(_mainView.Get())) _scrollRect->SetHorizontalNormalizedPosition(p);
    else _scrollRect->SetVerticalNormalizedPosition(p);
}

void ScrollRectSnapping::Snap() {
    if (!_scrollRect) return;
    StopRoutine(_snappingRoutine);
    // No MainView means no widgets, which makes the target 0.
    const int widgets = _mainView ? _mainView->WidgetsLen() : 0;
    const float target = SnapTarget(widgets, IsHorizontal(_mainView.Get()), Position());
    if (IsActiveAndEnabled()) _snappingRoutine = StartRoutine(Glide(target));
    else SetPosition(target);
}

Engine::Routine ScrollRectSnapping::Glide(float to) {
    const float from = Position();
    float elapsed = 0;
    // A zero duration skips the loop, and with it the division, and lands on the target directly.
    while (elapsed < _snappingDuration) {
        SetPosition(from + (to - from) * (elapsed / _snappingDuration));
        co_await Engine::NextFrame{};
        elapsed += GetTime().DeltaTime();
    }
    SetPosition(to);
}

Engine::Routine ScrollRectSnapping::GoToStart() {
    co_await Engine::WaitSeconds{START_DELAY};
    SetPosition(0);  // the list's start: its top, or its left end
}

}  // namespace Velmor::DebugTool
