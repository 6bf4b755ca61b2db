#pragma once
// Registers the debug tool's components with the content registry.
namespace Engine {
class ComponentRegistry;
}

namespace Velmor::DebugTool {

void RegisterDebugToolTypes(Engine::ComponentRegistry& registry);

}  // namespace Velmor::DebugTool
