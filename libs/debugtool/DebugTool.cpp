/*
 * Creates the debug panel's widgets and decides which tool is the live one. Awake claims the
 * single place and finds the helper components; Start then lets the loader and the binder make
 * their widgets before the window is initialised. The AddButton, AddToggle and AddRange overloads
 * all end in Add, which has CreateWidget instantiate the template and place it in the full view,
 * and then sets the widget up. The static Create calls take the same path through the live
 * instance.
 */
#include "libs/debugtool/DebugTool.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "libs/debugtool/ButtonWidget.h"
#include "libs/debugtool/CommonBinder.h"
#include "libs/debugtool/DebugToolAttributesLoader.h"
#include "libs/debugtool/FullView.h"
#include "libs/debugtool/RangeWidget.h"
#include "libs/debugtool/ToggleWidget.h"
#include "libs/debugtool/WidgetWrapper.h"
#include "libs/debugtool/Window.h"

namespace Velmor::DebugTool {

void DebugTool::Visit(Engine::SettingsVisitor& v) {
    v.Field("_toggleTemplate", _toggleTemplate);
    v.Field("_rangeTemplate", _rangeTemplate);
    v.Field("_buttonTemplate", _buttonTemplate);
    v.Field("_fullView", _fullView);
}

void DebugTool::Awake() {
    if (DebugTool* live = _instance.Get(); live && live != this && !live->IsDestroying()) {
        LogError("Debug tool already exist! This one will be destroyed");
        // Start checks this flag, so a refused tool makes no widgets should Start still be called
        // on it.
        _refused = true;
        GetScene().Destroy(GetEntity());
        return;
    }
    _instance = this;
    // Whoever needs the panel (the trace) finds the live tool in the scene's container.
    GetScene().GetContainer().Bind(*this);
    // Each of these three may be absent from the entity; Start tests them one by one and skips
    // what is missing.
    _loader = GetComponent<DebugToolAttributesLoader>();
    _window = GetComponent<Window>();
    _binder = GetComponent<CommonBinder>();
}

void DebugTool::Start() {
    if (_refused) return;
    // Widgets first, so the window takes its stored layout with all of them in place.
    if (_loader) _loader->BindTools();
    if (_binder) _binder->Initialize();
    if (_window) _window->Initialize();
}

void DebugTool::Log(std::string_view message) { Engine::Log::Info(TYPE, message); }
void DebugTool::Warn(std::string_view message) { Engine::Log::Warning(TYPE, message); }
void DebugTool::Err(std::string_view message) { Engine::Log::Error(TYPE, message); }

void DebugTool::CreateButton(std::function<void()> callback, const std::string& description, bool isOnMain) {
    // The loose arguments are packed into the Info struct here, so static and member calls share
    // one path from this point on.
    if (DebugTool* tool = Instance()) tool->AddButton(std::move(callback), ButtonInfo{description}, isOnMain);
    else Warn("Not initialized");
}

void DebugTool::CreateToggle(std::function<void(bool)> callback, const std::string& description, bool defaultValue,
                             bool isOnMain) {
    if (DebugTool* tool = Instance()) tool->AddToggle(std::move(callback), ToggleInfo{description, defaultValue}, isOnMain);
    else Warn("Not initialized");
}

void DebugTool::CreateRange(std::function<void(float)> callback, const std::string& description, float defaultValue,
                            float min, float max, bool isOnMain) {
    if (DebugTool* tool = Instance())
        tool->AddRange(std::move(callback), RangeInfo{description, defaultValue, min, max}, isOnMain);
    else Warn("Not initialized");
}

// Returns the new widget already placed in the full view but not yet set up, or nullptr after an
// error line. Add does the setup, so a direct caller has to do its own.
Widget* DebugTool::CreateWidget(const Engine::TemplateRef& tpl, bool isOnMain) {
    auto t = tpl.Get();
    if (!t) {
        Engine::Component::LogError("No widget template at '" + tpl.Path() + "'");
        return nullptr;
    }
    Engine::Entity* e = GetScene().Instantiate(*t);
    Widget* widget = e ? e->GetComponent<Widget>() : nullptr;
    if (!widget) {
        Engine::Component::LogError("The template '" + tpl.Path() + "' holds no widget");
        // The entity was instantiated before its widget could be checked, so it has to be removed
        // again or it would stay in the scene.
        if (e) GetScene().Destroy(*e);
        return nullptr;
    }
    // Passes each widget's own event on to the one event of the tool, so a listener subscribes
    // once and also hears widgets made later.
    _widgetUses.push_back(widget->Used.Subscribe([this](const WidgetUse& use) { WidgetUsed.Invoke(use); }));
    if (_fullView) _fullView->AddWidget(*widget, isOnMain);
    return widget;
}

// W is the widget class the template must hold. Source is either a callback or a list of actions,
// and its type picks the matching Setup overload of W.
template <class W, class Source, class Info>
Widget* DebugTool::Add(const Engine::TemplateRef& tpl, Source source, const Info& info, bool isOnMain) {
    Widget* widget = CreateWidget(tpl, isOnMain);
    // A dynamic_cast of nullptr gives nullptr, so one test covers both failures. The message below
    // is only for a widget of the wrong class, as CreateWidget has already logged its own errors.
    auto* typed = dynamic_cast<W*>(widget);
    if (!typed) {
        if (widget) Engine::Component::LogError("The template '" + tpl.Path() + "' holds another kind of widget");
        return nullptr;
    }
    typed->Setup(std::move(source), info);
    Engine::Entity& entity = typed->GetEntity();
    // Done after Setup, which gives the widget its description, and after CreateWidget, which put
    // it under its row; any earlier there would be no row or no description to use.
    if (auto* row = entity.GetComponentInParent<WidgetWrapper>()) row->NameAfterWidget();
    if (_window) _window->RefreshWidgets();  // a widget made while the bar shows joins it at once
    return typed;
}

Widget* DebugTool::AddButton(std::function<void()> callback, const ButtonInfo& info, bool isOnMain) {
    return Add<ButtonWidget>(_buttonTemplate, std::move(callback), info, isOnMain);
}
Widget* DebugTool::AddButton(std::vector<Engine::UiAction> events, const ButtonInfo& info, bool isOnMain) {
    return Add<ButtonWidget>(_buttonTemplate, std::move(events), info, isOnMain);
}
Widget* DebugTool::AddToggle(std::function<void(bool)> callback, const ToggleInfo& info, bool isOnMain) {
    return Add<ToggleWidget>(_toggleTemplate, std::move(callback), info, isOnMain);
}
Widget* DebugTool::AddToggle(std::vector<Engine::UiAction> events, const ToggleInfo& info, bool isOnMain) {
    return Add<ToggleWidget>(_toggleTemplate, std::move(events), info, isOnMain);
}
Widget* DebugTool::AddRange(std::function<void(float)> callback, const RangeInfo& info, bool isOnMain) {
    return Add<RangeWidget>(_rangeTemplate, std::move(callback), info, isOnMain);
}
Widget* DebugTool::AddRange(std::vector<Engine::UiAction> events, const RangeInfo& info, bool isOnMain) {
    return Add<RangeWidget>(_rangeTemplate, std::move(events), info, isOnMain);
}

}  // namespace Velmor::DebugTool
