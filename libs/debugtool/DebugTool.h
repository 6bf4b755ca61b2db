#pragma once
// The debug panel's entry: widgets made at run time from the static API,
// from marked component members (DebugToolAttributesLoader) and from
// entries set in the scene (CommonBinder). One tool lives at a time, bound in
// its scene's container; a second one is refused and its entity removed.
//
//   DebugTool::CreateButton([&] { economy.AddCurrency(100); }, "Add 100", true);
//   DebugTool::CreateToggle([&](bool on) { hud.SetVisible(on); }, "HUD", true, false);
//   DebugTool::CreateRange([&](float s) { time.SetTimeScale(s); }, "Time scale", 1, 0, 4, false);
//
// Every use of a widget is raised on WidgetUsed (the trace writes it).
#include "engine/content/Template.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiAction.h"
#include "libs/debugtool/DebugToolBehaviour.h"
#include "libs/debugtool/Widget.h"
#include "libs/debugtool/WidgetInfo.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmor::DebugTool {

class CommonBinder;
class DebugToolAttributesLoader;
class FullView;
class Window;

class DebugTool : public DebugToolBehaviour {
    WY_COMPONENT(DebugTool)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void Start() override;

    /// The live tool, or nullptr (for the static API; components resolve it from the container).
    static DebugTool* Instance() { return _instance.Get(); }

    // Usable from any code: without a tool they warn "Not initialized" and make nothing.
    static void CreateButton(std::function<void()> callback, const std::string& description, bool isOnMain);
    static void CreateToggle(std::function<void(bool)> callback, const std::string& description, bool defaultValue,
                             bool isOnMain);
    static void CreateRange(std::function<void(float)> callback, const std::string& description, float defaultValue,
                            float min, float max, bool isOnMain);

    // "[DebugTool] message" lines.
    static void Log(std::string_view message);
    static void Warn(std::string_view message);
    static void Err(std::string_view message);

    Widget* AddButton(std::function<void()> callback, const ButtonInfo& info, bool isOnMain);
    Widget* AddButton(std::vector<Engine::UiAction> events, const ButtonInfo& info, bool isOnMain);
    Widget* AddToggle(std::function<void(bool)> callback, const ToggleInfo& info, bool isOnMain);
    Widget* AddToggle(std::vector<Engine::UiAction> events, const ToggleInfo& info, bool isOnMain);
    Widget* AddRange(std::function<void(float)> callback, const RangeInfo& info, bool isOnMain);
    Widget* AddRange(std::vector<Engine::UiAction> events, const RangeInfo& info, bool isOnMain);
    /// Instantiates a widget template and hands it to the full view, which wraps it in a row.
    Widget* CreateWidget(const Engine::TemplateRef& tpl, bool isOnMain);

    Window* GetWindow() const { return _window.Get(); }
    FullView* GetFullView() const { return _fullView.Get(); }
    Engine::Event<const WidgetUse&> WidgetUsed;

private:
    template <class W, class Source, class Info>
    Widget* Add(const Engine::TemplateRef& tpl, Source source, const Info& info, bool isOnMain);

    Engine::TemplateRef _toggleTemplate, _rangeTemplate, _buttonTemplate;
    Engine::Ref<FullView> _fullView;
    Engine::Ref<Window> _window;
    Engine::Ref<DebugToolAttributesLoader> _loader;
    Engine::Ref<CommonBinder> _binder;
    bool _refused = false;
    std::vector<Engine::Subscription> _widgetUses;

    static inline Engine::Ref<DebugTool> _instance;
};

}  // namespace Velmor::DebugTool
