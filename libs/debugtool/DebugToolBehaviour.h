#pragma once
// Base of the debug tool's components: log lines in the "[TypeName] message" form.
#include "engine/scene/Component.h"

#include <string_view>

namespace Velmor::DebugTool {

class DebugToolBehaviour : public Engine::Component {
public:
    void Log(std::string_view message) const { LogInfo(message); }
    void Warn(std::string_view message) const { LogWarning(message); }
    void Err(std::string_view message) const { LogError(message); }
    /// An error about another object: the line still names this component's type.
    void Err(std::string_view message, const Engine::Component&) const { LogError(message); }
};

}  // namespace Velmor::DebugTool
