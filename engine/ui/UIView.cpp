/*
 * Runs a view through its four states and turns the current state and progress into alpha, scale
 * and offset. Show and Hide enter a transition, Update advances _t on each frame, and Finish
 * settles the state; each raises its event first and its content actions second. Handlers may
 * destroy the view or reverse it, so the code checks a Ref to itself after raising an event.
 */
#include "engine/ui/UIView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

UIView::UIView() {
    _hideAnimation._ease = Ease::InCubic;
}

void UIView::Visit(SettingsVisitor& v) {
    v.Field("_viewName", _viewName);
    v.Field("_keepAliveWhenHidden", _keepAliveWhenHidden);
    v.Field("_startHidden", _startHidden);
    v.Field("_showAnimation", _showAnimation);
    v.Field("_hideAnimation", _hideAnimation);
    v.Field("_onShow", _onShow);
    v.Field("_onShown", _onShown);
    v.Field("_onHide", _onHide);
    v.Field("_onHidden", _onHidden);
}

std::string UIView::ViewName() const { return _viewName.empty() ? GetEntity().Name() : _viewName; }

// Works out the starting state on first use, so State, Show or Hide give the right answer even
// before Awake. The members are mutable because const State needs this too.
void UIView::EnsureState() const {
    if (_stateKnown) return;
    _stateKnown = true;
    _state = GetEntity().ActiveSelf() && !_startHidden ? ViewState::Visible : ViewState::Hidden;
}

ViewState UIView::State() const {
    EnsureState();
    return _state;
}

void UIView::Awake() { EnsureState(); }

void UIView::OnEnable() {
    EnsureState();
    // A view kept alive is shown and hidden only through Show and Hide.
    if (_keepAliveWhenHidden || _changingActive || _state != ViewState::Hidden) return;
    // Someone else activated the entity: it is simply visible.
    _state = ViewState::Visible;
    _t = 1;
    ApplyLook();
}

// When other code deactivates the entity, the view drops straight to Hidden, cutting off a running
// animation and raising no hide events.
void UIView::OnDisable() {
    if (_keepAliveWhenHidden || _changingActive || _state == ViewState::Hidden) return;
    _state = ViewState::Hidden;
    _t = 1;
    ApplyLook();
}

void UIView::SetActiveByView(bool active) {
    if (GetEntity().ActiveSelf() == active) return;
    // While this is set, OnEnable and OnDisable return early, leaving the state to Show and
    // Finish.
    _changingActive = true;
    GetEntity().SetActive(active);
    _changingActive = false;
}

void UIView::Show(bool instantly) {
    EnsureState();
    if (_state == ViewState::Visible) return;
    if (_state == ViewState::Showing) {
        if (instantly) Finish();
        return;
    }
    // Turning back from a hide starts the show where the hide had got to.
    _t = _state == ViewState::Hiding ? 1 - _t : 0;
    _state = ViewState::Showing;
    // Applied before activation, so the entity never becomes active with the look of its previous
    // state.
    ApplyLook();
    SetActiveByView(true);
    Ref<UIView> self(this);
    _showStarted.Invoke();
    if (self) UiAction::RunAll(_onShow, *this);
    // A handler may have called Hide or finished the show already; finishing here would then act
    // on the wrong transition.
    if (!self || _state != ViewState::Showing) return;
    // Under an inactive parent nothing would ever animate it: it is simply visible.
    if (instantly || _showAnimation._duration <= 0 || !GetEntity().ActiveInHierarchy()) Finish();
}

void UIView::Hide(bool instantly) {
    EnsureState();
    if (_state == ViewState::Hidden) return;
    if (_state == ViewState::Hiding) {
        if (instantly) Finish();
        return;
    }
    // A show that was 30% done starts the hide at 0.7, leaving 30% of the hide's duration to run.
    _t = _state == ViewState::Showing ? 1 - _t : 0;
    _state = ViewState::Hiding;
    ApplyLook();
    Ref<UIView> self(this);
    _hideStarted.Invoke();
    if (self) UiAction::RunAll(_onHide, *this);
    if (!self || _state != ViewState::Hiding) return;
    if (instantly || _hideAnimation._duration <= 0 || !GetEntity().ActiveInHierarchy()) Finish();
}

void UIView::Finish() {
    Ref<UIView> self(this);
    _t = 1;
    if (_state == ViewState::Showing) {
        _state = ViewState::Visible;
        ApplyLook();
        _shown.Invoke();
        if (self) UiAction::RunAll(_onShown, *this);
    } else if (_state == ViewState::Hiding) {
        _state = ViewState::Hidden;
        ApplyLook();
        // Deactivated before the event is raised, so hidden handlers find the entity already
        // inactive unless it is kept alive.
        if (!_keepAliveWhenHidden) SetActiveByView(false);
        _hidden.Invoke();
        if (self) UiAction::RunAll(_onHidden, *this);
    }
}

void UIView::Update() {
    if (_state != ViewState::Showing && _state != ViewState::Hiding) return;
    const ViewAnimation& anim = _state == ViewState::Showing ? _showAnimation : _hideAnimation;
    // Real time: a paused game (time scale 0) still animates its menus.
    _t += anim._duration > 0 ? GetTime().UnscaledDeltaTime() / anim._duration : 1.0f;
    if (_t >= 1) Finish();
    else ApplyLook();
}

void UIView::ApplyLook() {
    float visibility = 1;
    const ViewAnimation* anim = nullptr;
    if (_state == ViewState::Showing) {
        anim = &_showAnimation;
        visibility = Easing::Evaluate(anim->_ease, _t);
    } else if (_state == ViewState::Hiding) {
        anim = &_hideAnimation;
        visibility = 1 - Easing::Evaluate(anim->_ease, _t);
    }
    // Only alpha is clamped; scale and offset follow an easing curve that overshoots. With _scale
    // 0.8, a visibility of 0.5 gives scale 0.9 and half the offset. At rest there is no animation,
    // so all three return to neutral, and Alpha reports 0 for a hidden view by itself.
    _alpha = anim && anim->_fade ? Math::Clamp01(visibility) : 1.0f;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    float scale = anim && anim->_scaleEnabled ? Math::LerpUnclamped(anim->_scale, 1.0f, visibility) : 1.0f;
    Vec2 offset = anim ? anim->_offset * (1 - visibility) : Vec2{0, 0};
    rt->SetAnimationScale(scale);
    rt->SetAnimationOffset(offset);
}

}  // namespace Engine
