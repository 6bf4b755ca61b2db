#pragma once
// Widgets set in the scene: buttons, sliders and switches that run the
// actions of their entries (a switch with its state, a slider with its value).
#include "engine/scene/Ref.h"
#include "libs/debugtool/DebugToolBehaviour.h"
#include "libs/debugtool/WidgetInfo.h"

#include <vector>

namespace Velmor::DebugTool {

class DebugTool;

class CommonBinder : public DebugToolBehaviour {
    WY_COMPONENT(CommonBinder)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

    /// Makes the configured widgets: every button, then every slider, then every switch.
    void Initialize();
    void BindButton(const ButtonBinderInfo& info);
    void BindToggle(const ToggleBinderInfo& info);
    void BindRange(const RangeBinderInfo& info);

private:
    std::vector<ButtonBinderInfo> _buttons;
    std::vector<ToggleBinderInfo> _toggles;
    std::vector<RangeBinderInfo> _ranges;
    Engine::Ref<DebugTool> _debugTool;
};

}  // namespace Velmor::DebugTool
