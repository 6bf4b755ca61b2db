/*
 * Listens to the button on its own entity and asks the window above it to leave full mode; in
 * another mode, or without a window, a click does nothing.
 */
#include "libs/debugtool/CloseFullScreenButton.h"

#include "engine/ui/Button.h"
#include "libs/debugtool/Window.h"

namespace Velmor::DebugTool {

void CloseFullScreenButton::Awake() {
    _window = GetEntity().GetComponentInParent<Window>();
    if (auto* button = GetComponent<Engine::Button>()) _click = button->Clicked().Subscribe([this] { OnClick(); });
}

void CloseFullScreenButton::OnClick() {
    if (_window && _window->CurrentScreenMode() == ScreenMode::Full) _window->SwitchMode(_window->SavedScreenMode());
}

}  // namespace Velmor::DebugTool
