#pragma once
// The full-screen panel: a row per widget in creation order, and tabs. It
// grows in from nothing when shown and shrinks away when hidden (real time).
#include "engine/content/Template.h"
#include "engine/math/Math.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "libs/debugtool/View.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
}

namespace Velmor::DebugTool {

class Widget;
class WidgetWrapper;

/// A tab: its panel and the button that opens it.
struct SubView {
    Engine::Ref<Engine::Entity> Panel;
    Engine::Ref<Engine::Button> Button;
    void Visit(Engine::SettingsVisitor& v);
};

class FullView : public View {
    WY_COMPONENT(FullView)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

    /// Wraps the widget in a new row; `isOnMain` also puts it on the bar.
    void AddWidget(Widget& widget, bool isOnMain);
    /// The widgets of the rows marked for the bar, in row order.
    std::vector<Widget*> GetActiveOnMainWidgets() const;
    const std::vector<Engine::Ref<WidgetWrapper>>& Wrappers() const { return _widgetWrappers; }
    void SwitchPanel(const std::string& panelName);
    const std::string& CurrentPanel() const { return _current; }

    int WidgetsLen() const override { return static_cast<int>(GetActiveOnMainWidgets().size()); }
    void ShowFull() override;
    void ShowMinimal() override;
    void Hide() override;
    bool IsShown() const;

private:
    void Animate(Engine::Vec2 to, bool deactivateAtEnd);
    Engine::Routine Animation(Engine::Vec2 to, bool deactivateAtEnd);

    Engine::TemplateRef _wrapperTemplate;
    Engine::Ref<Engine::Entity> _content;
    std::vector<SubView> _panels;
    Engine::Ref<Engine::Entity> _child;
    std::vector<Engine::Ref<WidgetWrapper>> _widgetWrappers;
    Engine::RoutineHandle _animationRoutine;
    float _animationDuration = 0.1f;  // s of real time
    std::string _current;
};

}  // namespace Velmor::DebugTool
