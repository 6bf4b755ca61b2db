/*
 * Runs the panel as two independent settings, the edge and the mode. SwitchPlacing picks the bar
 * that _mainView points to, and SwitchMode shows or hides that bar and the full panel. Because
 * SwitchPlacing does not show the new bar, a mode switch must follow it, as in Initialize and
 * RestoreView. Both write their setting to the store and then raise Changed.
 */
#include "libs/debugtool/Window.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "libs/debugtool/FullView.h"
#include "libs/debugtool/MainView.h"

#include <string>

namespace Velmor::DebugTool {

void Window::Visit(Engine::SettingsVisitor& v) {
    v.Field("_upMainView", _upMainView);
    v.Field("_downMainView", _downMainView);
    v.Field("_leftMainView", _leftMainView);
    v.Field("_rightMainView", _rightMainView);
    v.Field("_fullView", _fullView);
    v.Field("_placingByDefault", _placingByDefault);
    v.Field("_screenModeByDefault", _screenModeByDefault);
}

// Every use of _prefs checks for null; without a store the window starts from its defaults and the
// choices are not kept.
void Window::Inject(Engine::Container& c) { _prefs = c.Resolve<Engine::PrefsStore>(); }

MainView* Window::BarOf(ScreenPlacing placing) const {
    switch (placing) {
        case ScreenPlacing::Up: return _upMainView.Get();
        case ScreenPlacing::Down: return _downMainView.Get();
        case ScreenPlacing::Left: return _leftMainView.Get();
        case ScreenPlacing::Right: return _rightMainView.Get();
    }
    // Reached only by a value outside the enum.
    return nullptr;
}

void Window::Initialize() {
    // The upper bar is left out because it becomes the first _mainView; SwitchPlacing hides it if
    // another edge's bar is chosen.
    for (MainView* bar : {_downMainView.Get(), _leftMainView.Get(), _rightMainView.Get()})
        if (bar) bar->Hide();
    if (_fullView) _fullView->Hide();
    _mainView = _upMainView;

    auto mode = static_cast<ScreenMode>(_prefs ? _prefs->GetInt(LAST_SCREEN_MODE_STR, int(_screenModeByDefault))
                                               : int(_screenModeByDefault));
    auto placing = static_cast<ScreenPlacing>(
        _prefs ? _prefs->GetInt(LAST_SCREEN_PLACE_STR, int(_placingByDefault)) : int(_placingByDefault));
    // A stored value no build of the panel writes: start from the defaults rather than from nothing.
    if (!IsDefined(mode)) {
        Warn("Stored screen mode " + std::to_string(int(mode)) + " not defined; using the default");
        mode = _screenModeByDefault;
    }
    if (!IsDefined(placing)) {
        Warn("Stored screen place " + std::to_string(int(placing)) + " not defined; using the default");
        placing = _placingByDefault;
    }
    // Set before the switches, because SwitchPlacing already reports the mode through Changed.
    _currentScreenMode = mode;
    _currentScreenPlacing = placing;
    // Full is not a mode to return to when the full panel closes, so a bar mode is put in its
    // place.
    if (mode == ScreenMode::Full) _savedScreenMode = ScreenMode::Minimal;
    SwitchPlacing(placing);
    SwitchMode(mode);
}

void Window::SwitchPlacing(ScreenPlacing placing) {
    if (MainView* bar = IsDefined(placing) ? BarOf(placing) : nullptr) {
        // The bar of the old edge leaves with the change, so two bars never show at once.
        if (_mainView && _mainView.Get() != bar) _mainView->Hide();
        _mainView = bar;
    }
    // An edge with no bar set leaves the current bar in use, yet is still recorded.
    _currentScreenPlacing = placing;
    if (_prefs) _prefs->SetInt(LAST_SCREEN_PLACE_STR, int(placing));
    Changed.Invoke(_currentScreenMode, _currentScreenPlacing);
}

// The view calls are one step off the mode names: Minimal shows the bar with ShowFull, and Hided
// uses ShowMinimal. Full leaves _savedScreenMode alone, so it still holds the last bar mode.
void Window::SwitchMode(ScreenMode mode) {
    switch (mode) {
        case ScreenMode::Full:
            if (_mainView) _mainView->Hide();
            if (_fullView) _fullView->ShowFull();
            break;
        case ScreenMode::Minimal:
            _savedScreenMode = mode;
            if (_mainView) _mainView->ShowFull();
            if (_fullView) _fullView->Hide();
            break;
        case ScreenMode::Hided:
            _savedScreenMode = mode;
            if (_mainView) _mainView->ShowMinimal();
            if (_fullView) _fullView->Hide();
            break;
        default:
            Err(std::to_string(int(mode)) + " not defined");
            // Returns before the state, the store and Changed are touched, so a bad mode leaves
            // the window as it was.
            return;
    }
    _currentScreenMode = mode;
    if (_prefs) _prefs->SetInt(LAST_SCREEN_MODE_STR, int(mode));
    Changed.Invoke(_currentScreenMode, _currentScreenPlacing);
}

void Window::SwitchModeUp() {
    if (_currentScreenMode == ScreenMode::Minimal) SwitchMode(ScreenMode::Hided);
}

void Window::SwitchModeDown() {
    if (_currentScreenMode == ScreenMode::Hided) SwitchMode(ScreenMode::Minimal);
}

void Window::RefreshWidgets() {
    // In Full mode the bar is hidden, so it is left alone.
    if (_currentScreenMode != ScreenMode::Full && _mainView && _mainView->IsShown()) _mainView->LoadWidgets();
}

// Listeners of Changed hear the default edge with the old mode first, then both defaults.
void Window::RestoreView() {
    // The edge first: a bar put on a new edge shows at the next mode switch.
    SwitchPlacing(_placingByDefault);
    SwitchMode(_screenModeByDefault);
}

}  // namespace Velmor::DebugTool
