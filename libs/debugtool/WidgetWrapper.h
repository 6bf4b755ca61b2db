#pragma once
// One row of the full panel: the widget, and the row's switch that also puts
// it on the bar.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Engine {
class Toggle;
}

namespace Velmor::DebugTool {

class Widget;

class WidgetWrapper : public Engine::Component {
    WY_COMPONENT(WidgetWrapper)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

    Widget* GetWidget() const { return _widget.Get(); }
    /// Places the widget in the row.
    void SetWidget(Widget& widget);
    /// Names the row "DT Row <description>" and its switch "DT OnBar <description>" (clicks by name).
    void NameAfterWidget();
    bool IsOnMain() const { return _isOnMain; }
    void SetIsOnMain(bool value);
    /// Puts the widget back into the row (the bar may have taken it).
    void Show();

private:
    void OnToggleClick(bool on) { _isOnMain = on; }

    Engine::Ref<Engine::Entity> _parent;
    Engine::Ref<Widget> _widget;
    Engine::Ref<Engine::Toggle> _toggle;
    bool _isOnMain = false;
    Engine::Subscription _toggleChange;
};

}  // namespace Velmor::DebugTool
