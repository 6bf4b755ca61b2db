#pragma once
// A tab button of the full panel: opens the tab named `_panelName`.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Velmor::DebugTool {

class FullView;

class SwitchPanelButton : public Engine::Component {
    WY_COMPONENT(SwitchPanelButton)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void OnButtonClick();

private:
    std::string _panelName;
    Engine::Ref<FullView> _fullView;
    Engine::Subscription _click;
};

}  // namespace Velmor::DebugTool
