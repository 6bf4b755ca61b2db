#pragma once
// A widget that calls an action when clicked.
#include "engine/ui/UiAction.h"
#include "libs/debugtool/Widget.h"
#include "libs/debugtool/WidgetInfo.h"

#include <functional>
#include <vector>

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Velmor::DebugTool {

class ButtonWidget : public Widget {
    WY_COMPONENT(ButtonWidget)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

    /// The click calls `callback`; the label shows the description.
    void Setup(std::function<void()> callback, const ButtonInfo& info);
    /// The click runs `events` in place of the button's own actions.
    void Setup(std::vector<Engine::UiAction> events, const ButtonInfo& info);
    Engine::Button* GetButton() const { return _button.Get(); }

private:
    void Prepare(const ButtonInfo& info);

    Engine::Ref<Engine::Label> _descriptionText;
    Engine::Ref<Engine::Button> _button;
    Engine::Subscription _click;
};

}  // namespace Velmor::DebugTool
