#pragma once
// A screen or panel that is shown and hidden, with its show and hide
// animations (fade and scale by default, set in content) or instantly.
// States: Hidden → Showing → Visible → Hiding → Hidden. A hidden view's
// entity is inactive, unless the view keeps it alive (`_keepAliveWhenHidden`):
// then the entity stays active while hidden, so the components on it are
// awake, update and can show it again; the UI neither draws it nor lets the
// pointer reach it. `_startHidden` starts such a view hidden. The animations
// run on real time, so menus still move while the game is paused (time scale 0).
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/ViewAnimation.h"

#include <string>
#include <vector>

namespace Engine {

enum class ViewState { Hidden, Showing, Visible, Hiding };

class UIView : public Component {
    WY_COMPONENT(UIView)
public:
    UIView();
    void Visit(SettingsVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The name the navigation graph knows it by (the entity's name unless set).
    std::string ViewName() const;
    ViewState State() const;
    bool IsVisible() const { return State() == ViewState::Visible; }
    bool IsHidden() const { return State() == ViewState::Hidden; }
    /// Hidden but with its entity still active (see `_keepAliveWhenHidden`).
    bool KeepsAliveWhenHidden() const { return _keepAliveWhenHidden; }
    void SetKeepAliveWhenHidden(bool on) { _keepAliveWhenHidden = on; }
    /// Visible or on its way there.
    bool IsShownOrShowing() const { return State() == ViewState::Visible || State() == ViewState::Showing; }

    void Show(bool instantly = false);
    void Hide(bool instantly = false);
    void ShowAnimated() { Show(false); }
    void HideAnimated() { Hide(false); }
    void ShowInstantly() { Show(true); }
    void HideInstantly() { Hide(true); }
    void Toggle() { IsShownOrShowing() ? Hide() : Show(); }

    /// Alpha of the whole view as animated now (0..1); 0 while hidden.
    float Alpha() const { return IsHidden() ? 0.0f : _alpha; }
    /// How far the running animation is (0..1).
    float Progress() const { return _t; }

    Event<>& ShowStarted() { return _showStarted; }
    Event<>& Shown() { return _shown; }
    Event<>& HideStarted() { return _hideStarted; }
    Event<>& Hidden() { return _hidden; }

    ViewAnimation& ShowAnimation() { return _showAnimation; }
    ViewAnimation& HideAnimation() { return _hideAnimation; }

private:
    void EnsureState() const;
    void ApplyLook();
    void Finish();
    void SetActiveByView(bool active);

    std::string _viewName;
    bool _keepAliveWhenHidden = false;  // hidden keeps the entity active
    bool _startHidden = false;          // hidden from the start though its entity is active
    ViewAnimation _showAnimation;
    ViewAnimation _hideAnimation;
    std::vector<UiAction> _onShow;     // run when showing begins
    std::vector<UiAction> _onShown;    // run when fully visible
    std::vector<UiAction> _onHide;     // run when hiding begins
    std::vector<UiAction> _onHidden;   // run when fully hidden

    mutable ViewState _state = ViewState::Hidden;
    mutable bool _stateKnown = false;
    float _t = 1;       // progress of the running animation, 0..1
    float _alpha = 1;
    bool _changingActive = false;
    Event<> _showStarted, _shown, _hideStarted, _hidden;
};

}  // namespace Engine

WY_ENUM(Engine::ViewState, "Hidden", "Showing", "Visible", "Hiding")
