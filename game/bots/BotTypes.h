#pragma once
// Registration of the bots' component and tree tasks, called by the
// application at start-up beside the other subsystems' registrations.
namespace Engine {
class ComponentRegistry;
class TaskRegistry;
}  // namespace Engine

namespace Game {

/// BotInput.
void RegisterBotTypes(Engine::ComponentRegistry& registry);
/// The bots' tasks (MoveToPosition, UseAbilityAction, the selectors and
/// conditions) and the "LevelInfo" variable type.
void RegisterBotTasks(Engine::TaskRegistry& registry);

}  // namespace Game
