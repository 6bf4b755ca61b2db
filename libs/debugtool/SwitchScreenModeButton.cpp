/*
 * Tells a tap from a long press by real time. Pressing stores a timestamp, Update checks it and
 * opens the full panel while the button is still held, and the release acts only on a press that
 * Update has neither used nor dropped.
 */
#include "libs/debugtool/SwitchScreenModeButton.h"

#include "engine/content/SettingsVisitor.h"
#include "libs/debugtool/Window.h"

namespace Velmor::DebugTool {

void SwitchScreenModeButton::Visit(Engine::SettingsVisitor& v) {
    VisitInteractable(v);
    v.Field("_longTapThreshold", _longTapThreshold, Engine::FieldDomain::AtLeast(0));
}

void SwitchScreenModeButton::Awake() { _window = GetEntity().GetComponentInParent<Window>(); }

void SwitchScreenModeButton::OnPointerDown(const Engine::UiPointerEvent&) {
    _wasDown = true;
    _wasLongDown = false;
    _downTimestamp = GetTime().RealNowPrecise();
}

void SwitchScreenModeButton::Update() {
    if (!_wasDown || _wasLongDown || !_window) return;
    if (!IsPressed()) {  // the press went elsewhere (a drag took it)
        _wasDown = false;
        return;
    }
    // The comparison is strict: with a threshold of 0.5, a press at 10.0 s fires on the first
    // update after 10.5 s.
    if (GetTime().RealNowPrecise() - _downTimestamp > _longTapThreshold) {
        _wasLongDown = true;
        _window->SwitchMode(ScreenMode::Full);
    }
}

void SwitchScreenModeButton::OnPointerUp(const Engine::UiPointerEvent&) {
    const bool wasDown = _wasDown;
    _wasDown = false;
    if (_wasLongDown) {
        _wasLongDown = false;
        return;
    }
    if (!wasDown || !_window) return;
    // In Full neither branch matches, so a tap leaves the mode alone.
    if (_window->CurrentScreenMode() == ScreenMode::Hided) _window->SwitchMode(ScreenMode::Minimal);
    else if (_window->CurrentScreenMode() == ScreenMode::Minimal) _window->SwitchMode(ScreenMode::Hided);
}

}  // namespace Velmor::DebugTool
