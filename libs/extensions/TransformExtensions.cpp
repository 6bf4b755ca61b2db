/*
 * Requests destruction of an entity's direct children through its scene.
 */
#include "libs/extensions/TransformExtensions.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"

namespace Velmor::Extensions {

void TransformExtensions::DestroyAllChildren(Engine::Entity& entity) {
    Engine::Scene& scene = entity.GetScene();
    if (!scene.IsRunning()) return;
    // The list is copied so that the loop does not depend on the entity's own child list staying
    // unchanged.
    const std::vector<Engine::Entity*> children = entity.Children();
    for (Engine::Entity* child : children) scene.Destroy(*child);
}

}  // namespace Velmor::Extensions
