#pragma once
// Scenes of the game are root entities built from scene templates. Unloading
// a scene destroys its root; entities marked with Keep are first moved to the
// top of the world so they survive the unload.
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class Entity;
class Scene;
}  // namespace Engine

namespace Velmor::Extensions {

class SceneLoads {
public:
    /// Marks an entity to survive scene unloads.
    static void Keep(Engine::Entity& entity);
    static bool IsKept(const Engine::Entity& entity);
    /// Destroys a scene root at the end of the frame, keeping the marked entities inside it.
    static void Unload(Engine::Entity& sceneRoot);

private:
    static std::vector<Engine::Ref<Engine::Entity>>& Kept();
};

}  // namespace Velmor::Extensions
