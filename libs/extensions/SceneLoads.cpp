/*
 * Remembers entities in one process-wide list and pulls them out of a scene before its root is
 * destroyed. Keep fills the list, and Unload reads it.
 */
#include "libs/extensions/SceneLoads.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Velmor::Extensions {

std::vector<Engine::Ref<Engine::Entity>>& SceneLoads::Kept() {
    static std::vector<Engine::Ref<Engine::Entity>> kept;
    // Refs that have gone empty are dropped on every access, so the list does not grow with dead
    // entries.
    std::erase_if(kept, [](const Engine::Ref<Engine::Entity>& r) { return !r; });
    return kept;
}

void SceneLoads::Keep(Engine::Entity& entity) {
    if (!IsKept(entity)) Kept().emplace_back(&entity);
}

bool SceneLoads::IsKept(const Engine::Entity& entity) {
    auto& kept = Kept();
    return std::any_of(kept.begin(), kept.end(), [&](const Engine::Ref<Engine::Entity>& r) { return r.Get() == &entity; });
}

void SceneLoads::Unload(Engine::Entity& sceneRoot) {
    // Detaching must come before Destroy, while the entities can still be found below the root.
    for (auto& r : Kept())
        if (Engine::Entity* e = r.Get(); e && e != &sceneRoot && e->IsDescendantOf(&sceneRoot)) e->SetParent(nullptr);
    sceneRoot.GetScene().Destroy(sceneRoot);
}

}  // namespace Velmor::Extensions
