#pragma once
// The plain descriptions of the panel's widgets and of the entries binders
// set in the scene. IsOnMain: the widget is also shown on the bar.
#include "engine/content/SettingsVisitor.h"
#include "engine/ui/UiAction.h"

#include <string>
#include <vector>

namespace Velmor::DebugTool {

struct ButtonInfo {
    std::string Description;
    void Visit(Engine::SettingsVisitor& v) { v.Field("Description", Description); }
};

struct ToggleInfo {
    std::string Description;
    bool DefaultValue = false;
    void Visit(Engine::SettingsVisitor& v) {
        v.Field("Description", Description);
        v.Field("DefaultValue", DefaultValue);
    }
};

struct RangeInfo {
    std::string Description;
    float DefaultValue = 0;
    float MinValue = 0;
    float MaxValue = 1;
    void Visit(Engine::SettingsVisitor& v) {
        v.Field("Description", Description);
        v.Field("DefaultValue", DefaultValue);
        v.Field("MinValue", MinValue);
        v.Field("MaxValue", MaxValue);
    }
};

/// A scene-set entry: the actions a widget runs (with its value for switches and sliders).
template <class InfoT>
struct BinderInfo {
    std::vector<Engine::UiAction> Events;
    InfoT Info;
    bool IsOnMain = true;
    void Visit(Engine::SettingsVisitor& v) {
        v.Field("Events", Events);
        v.Field("Info", Info);
        v.Field("IsOnMain", IsOnMain);
    }
};

using ButtonBinderInfo = BinderInfo<ButtonInfo>;
using ToggleBinderInfo = BinderInfo<ToggleInfo>;
using RangeBinderInfo = BinderInfo<RangeInfo>;

}  // namespace Velmor::DebugTool
