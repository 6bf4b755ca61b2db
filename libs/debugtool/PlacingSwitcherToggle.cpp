/*
 * Keeps a toggle and the docking edge of a parent Window in step both ways: turning the toggle on
 * moves the window, and the window's Changed event sets the toggle.
 */
#include "libs/debugtool/PlacingSwitcherToggle.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/Toggle.h"
#include "libs/debugtool/Window.h"

namespace Velmor::DebugTool {

void PlacingSwitcherToggle::Visit(Engine::SettingsVisitor& v) { v.Field("_placingType", _placingType); }

void PlacingSwitcherToggle::Awake() {
    _window = GetEntity().GetComponentInParent<Window>();
    auto* toggle = GetComponent<Engine::Toggle>();
    if (!toggle || !_window) return;
    _change = toggle->ValueChanged().Subscribe([this](bool on) {
        // Turning a switch off asks for no move.
        if (on && _window) _window->SwitchPlacing(_placingType);
    });
    // The edge switches act as one group: the others go off when one goes on.
    _windowChange = _window->Changed.Subscribe([this, toggle](ScreenMode, ScreenPlacing placing) {
        // Set without notifying, so the window's answer doesn't call SwitchPlacing again.
        toggle->SetIsOnWithoutNotify(placing == _placingType);
    });
}

// Reads the current edge afresh each time the switch is enabled.
void PlacingSwitcherToggle::OnEnable() {
    if (auto* toggle = GetComponent<Engine::Toggle>(); toggle && _window)
        toggle->SetIsOnWithoutNotify(_window->CurrentScreenPlacing() == _placingType);
}

}  // namespace Velmor::DebugTool
