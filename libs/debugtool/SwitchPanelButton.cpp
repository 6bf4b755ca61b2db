/*
 * Finds the FullView among the parents once, in Awake, and hands it _panelName on every click of
 * the Button beside it.
 */
#include "libs/debugtool/SwitchPanelButton.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/Button.h"
#include "libs/debugtool/FullView.h"

namespace Velmor::DebugTool {

void SwitchPanelButton::Visit(Engine::SettingsVisitor& v) { v.Field("_panelName", _panelName); }

void SwitchPanelButton::Awake() {
    _fullView = GetEntity().GetComponentInParent<FullView>();
    if (auto* button = GetComponent<Engine::Button>()) _click = button->Clicked().Subscribe([this] { OnButtonClick(); });
}

void SwitchPanelButton::OnButtonClick() {
    // Without a full panel above, a click does nothing.
    if (_fullView) _fullView->SwitchPanel(_panelName);
}

}  // namespace Velmor::DebugTool
