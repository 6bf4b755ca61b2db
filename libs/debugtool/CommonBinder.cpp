/*
 * Feeds the widget entries configured in the scene to the DebugTool on the same entity. Awake
 * looks the tool up and the tool's Start calls Initialize, so the lookup must be done by then;
 * without a tool the Bind calls do nothing.
 */
#include "libs/debugtool/CommonBinder.h"

#include "engine/content/SettingsVisitor.h"
#include "libs/debugtool/DebugTool.h"

namespace Velmor::DebugTool {

void CommonBinder::Visit(Engine::SettingsVisitor& v) {
    v.Field("_buttons", _buttons);
    v.Field("_toggles", _toggles);
    v.Field("_ranges", _ranges);
}

void CommonBinder::Awake() { _debugTool = GetComponent<DebugTool>(); }

void CommonBinder::Initialize() {
    // The order of these loops is the order in which the tool creates the widgets.
    for (const auto& b : _buttons) BindButton(b);
    for (const auto& r : _ranges) BindRange(r);
    for (const auto& t : _toggles) BindToggle(t);
}

void CommonBinder::BindButton(const ButtonBinderInfo& info) {
    if (_debugTool) _debugTool->AddButton(info.Events, info.Info, info.IsOnMain);
}

void CommonBinder::BindToggle(const ToggleBinderInfo& info) {
    if (_debugTool) _debugTool->AddToggle(info.Events, info.Info, info.IsOnMain);
}

void CommonBinder::BindRange(const RangeBinderInfo& info) {
    if (_debugTool) _debugTool->AddRange(info.Events, info.Info, info.IsOnMain);
}

}  // namespace Velmor::DebugTool
