#pragma once
// Base of the panel's widgets (buttons, switches, sliders). A widget reports
// every use a player makes of it through Used, which the tool gathers (the
// trace writes a "ui" line for each).
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Velmor::DebugTool {

struct WidgetUse {
    std::string kind;  // "button", "toggle", "range"
    std::string name;  // the widget's description
    std::optional<bool> flag;
    std::optional<float> value;
};

class Widget : public Engine::Component {
public:
    /// The description it was set up with (also its entity's name, for clicks by name).
    const std::string& Description() const { return _description; }
    Engine::Event<const WidgetUse&> Used;

protected:
    /// Names the widget's entity after its description: "DT " + description.
    void Describe(const std::string& description);

    std::string _description;
};

}  // namespace Velmor::DebugTool
