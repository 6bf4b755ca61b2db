/*
 * Slides the entity's first child between its docked position, zero, and HiddenPosition. FullView
 * decides which widgets belong here; LoadWidgets moves them under the content entity each time the
 * bar is shown, fully or minimally. Slide replaces a running movement, whereas Hide stops it and
 * switches the child off.
 */
#include "libs/debugtool/MainView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "libs/debugtool/FullView.h"
#include "libs/debugtool/Widget.h"

namespace Velmor::DebugTool {

void MainView::Visit(Engine::SettingsVisitor& v) {
    v.Field("_content", _content);
    v.Field("_orientation", _orientation);
    v.Field("_fullView", _fullView);
    v.Field("_isReversed", _isReversed);
    v.Field("_scrollRect", _scrollRect);
    v.Field("_animationDuration", _animationDuration, Engine::FieldDomain::AtLeast(0));
}

// The bar starts slid out. Without a child both references stay empty, and the methods that use
// them do nothing.
void MainView::Awake() {
    if (GetEntity().ChildCount() == 0) return;
    _child = GetEntity().Child(0);
    _view = _child->GetComponent<Engine::RectTransform>();
    if (_view) _view->SetAnchoredPosition(HiddenPosition());
}

int MainView::WidgetsLen() const { return _fullView ? _fullView->WidgetsLen() : 0; }

Engine::Vec2 MainView::HiddenPosition() const {
    if (!_view) return {0, 0};
    // Before the first layout there is no computed size, so the size delta stands in. A horizontal
    // bar 80 high gives {0, 80}, or {0, -80} when reversed.
    const Engine::Vec2 size = _view->IsLaidOut() ? _view->Size() : _view->SizeDelta();
    const float s = _isReversed ? -1.0f : 1.0f;
    return _orientation == OrientationMode::Hor ? Engine::Vec2{0, size.y * s} : Engine::Vec2{size.x * s, 0};
}

bool MainView::IsShown() const { return _child && _child->ActiveSelf(); }

void MainView::ShowFull() {
    if (_child) _child->SetActive(true);
    LoadWidgets();
    Slide({0, 0});
}

void MainView::ShowMinimal() {
    if (_child) _child->SetActive(true);
    LoadWidgets();
    // The child stays active here, unlike in Hide.
    Slide(HiddenPosition());
}

void MainView::Hide() {
    StopRoutine(_animationRoutine);
    if (_child) _child->SetActive(false);
}

void MainView::LoadWidgets() {
    if (!_fullView || !_content) return;
    for (Widget* w : _fullView->GetActiveOnMainWidgets()) {
        // Widgets already in the bar are not reparented, so repeated calls leave them in place;
        // their scale is still reset to 1.
        if (w->GetEntity().Parent() != _content.Get()) w->GetEntity().SetParent(_content.Get(), false);
        w->GetTransform().SetLocalScale({1, 1, 1});
    }
}

void MainView::AlignWidgets() {
    // Layout runs first so that the scroll position is applied to the list's up-to-date size.
    if (auto* ui = Engine::UiSystem::Of(GetScene())) ui->Layout();
    if (_scrollRect) _scrollRect->SetNormalizedPosition({0, 0});
}

void MainView::Slide(Engine::Vec2 to) {
    StopRoutine(_animationRoutine);
    if (!_view) return;
    // An inactive view gets the end position at once instead of a routine.
    if (!IsActiveAndEnabled()) {
        _view->SetAnchoredPosition(to);
        return;
    }
    _animationRoutine = StartRoutine(Animation(to));
}

// Moves linearly from wherever the bar is now. From {0, 80} to {0, 0} over 0.1 s, 0.025 s in gives
// k = 0.25 and y = 60.
Engine::Routine MainView::Animation(Engine::Vec2 to) {
    const Engine::Vec2 from = _view->AnchoredPosition();
    float elapsed = 0;
    while (elapsed < _animationDuration) {
        const float k = _animationDuration > 0 ? elapsed / _animationDuration : 1.0f;
        _view->SetAnchoredPosition(from + (to - from) * k);
        co_await Engine::NextFrame{};
        elapsed += GetTime().UnscaledDeltaTime();
    }
    _view->SetAnchoredPosition(to);
}

}  // namespace Velmor::DebugTool
