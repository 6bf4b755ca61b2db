/*
 * Creates templates in the calling component's scene and answers two questions about the current
 * level, with a fallback for each when there is no level.
 */
#include "game/items/ItemSpawn.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelController.h"

namespace Game {

Engine::Entity* ItemSpawn::Spawn(const Engine::Component& owner, const Engine::Template& tpl, Engine::Entity* parent,
                                 Engine::Container* container, std::optional<Engine::Vec3> position,
                                 std::optional<Engine::Quat> rotation) {
    Engine::Scene& scene = owner.GetScene();
    Engine::ContentLibrary* content = scene.Content();
    if (!content) {
        owner.LogError("cannot create '" + tpl.Path() + "': the scene has no content library");
        return nullptr;
    }
    Engine::ContentErrors errors;
    // A null pointer stands for a part of the pose that was not given; the others point into this
    // call's own parameters.
    Engine::Entity* e = content->Instantiate(tpl, scene, parent, errors, container, position ? &*position : nullptr,
                                             rotation ? &*rotation : nullptr, true);
    // Problems are logged under the owner's type name, whether or not an entity was built.
    errors.LogAll(std::string(owner.TypeName()));
    return e;
}

Engine::Entity* ItemSpawn::LevelRoot(const LevelController* levels) {
    LevelInfo* level = levels ? levels->CurrentLevel() : nullptr;
    return level ? &level->GetEntity() : nullptr;
}

int ItemSpawn::BotsAmount(const LevelController* levels) {
    LevelInfo* level = levels ? levels->CurrentLevel() : nullptr;
    // With the fallback of 1, callers that size a buffer as bots plus one still get two slots.
    return level ? level->BotsAmount() : 1;
}

}  // namespace Game
