#pragma once
// A widget that switches a boolean. Set up, it takes its default and hands
// it to the callback (or the actions) once, so the value it controls starts
// at the default.
#include "engine/ui/UiAction.h"
#include "libs/debugtool/Widget.h"
#include "libs/debugtool/WidgetInfo.h"

#include <functional>
#include <vector>

namespace Engine {
class Label;
class Toggle;
}  // namespace Engine

namespace Velmor::DebugTool {

class ToggleWidget : public Widget {
    WY_COMPONENT(ToggleWidget)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

    void Setup(std::function<void(bool)> callback, const ToggleInfo& info);
    /// The switch runs `events` (with its state) in place of its own actions.
    void Setup(std::vector<Engine::UiAction> events, const ToggleInfo& info);
    Engine::Toggle* GetToggle() const { return _toggle.Get(); }

private:
    bool Prepare(const ToggleInfo& info);

    Engine::Ref<Engine::Label> _descriptionText;
    Engine::Ref<Engine::Toggle> _toggle;
    Engine::Subscription _change;
};

}  // namespace Velmor::DebugTool
