#pragma once
// Registers the game's screen components so content can name them.
namespace Engine {
class ComponentRegistry;
}

namespace Game {

void RegisterGameUiTypes(Engine::ComponentRegistry& registry);

}  // namespace Game
