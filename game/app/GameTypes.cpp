#include "game/app/GameTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/bt/TreeLoader.h"
#include "engine/camera/CameraTypesRegistry.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Layers.h"
#include "engine/render/RenderTypesRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/app/MainSceneInstaller.h"
#include "game/app/MenuShortcut.h"
#include "game/bots/BotTypes.h"
#include "game/cars/CarTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/score/ScoreTypes.h"
#include "game/services/ServiceTypes.h"
#include "game/skins/SkinTypes.h"
#include "libs/audio/AudioLibraryTypes.h"

// Subsystems still being written register their types once their folder lands.
#if __has_include("game/items/ItemTypes.h")
#include "game/items/ItemTypes.h"
#define WY_HAS_ITEMS 1
#endif
#if __has_include("game/zombies/ZombieTypes.h")
#include "game/zombies/ZombieTypes.h"
#define WY_HAS_ZOMBIES 1
#endif
#if __has_include("game/ui/GameUiTypes.h")
#include "game/ui/GameUiTypes.h"
#define WY_HAS_GAME_UI 1
#endif

namespace Game {

void RegisterGameTypes(Engine::ComponentRegistry& r) {
    Engine::RegisterPhysicsTypes(r);
    Engine::RegisterRenderTypes(r);
    Engine::RegisterCameraTypes(r);
    Engine::RegisterAudioTypes(r);
    Engine::RegisterUiTypes(r);
    Engine::RegisterBehaviourTreeTypes(r);
    Velmor::Audio::RegisterAudioLibraryTypes(r);
    RegisterFlowTypes(r);
    RegisterServiceTypes(r);
    RegisterCarTypes(r);
    RegisterScoreTypes(r);
    RegisterSkinTypes(r);
    RegisterBotTypes(r);
#ifdef WY_HAS_ITEMS
    RegisterItemTypes(r);
#endif
#ifdef WY_HAS_ZOMBIES
    RegisterZombieTypes(r);
#endif
#ifdef WY_HAS_GAME_UI
    RegisterGameUiTypes(r);
#endif
    r.RegisterComponent<MainSceneInstaller>();
    r.RegisterComponent<MenuShortcut>();
}

bool ApplyProjectPhysics(Engine::ContentLibrary& library, Engine::PhysicsWorld* world, Engine::ContentErrors& errors) {
    Engine::Json json;
    if (!library.ReadJson(PHYSICS_SETTINGS, json, errors)) return false;
    Engine::PhysicsSettings settings;
    if (!Engine::PhysicsSettings::Load(json, errors, settings, PHYSICS_SETTINGS)) return false;
    Engine::Layers::Reset();
    settings.ApplyToLayers();
    if (world) settings.ApplyTo(*world);
    return true;
}

void RegisterGameContentKinds(Engine::ContentLibrary& library, const Engine::TaskRegistry& tasks) {
    // The layers come first: templates name them.
    Engine::ContentErrors physicsErrors;
    ApplyProjectPhysics(library, nullptr, physicsErrors);
    library.RegisterFileKind("layers", [physicsErrors](const std::string&, const Engine::Json&, Engine::ContentLibrary&,
                                                       Engine::ContentErrors& errors) {
        for (const auto& e : physicsErrors.items) errors.items.push_back(e);
    });
    Engine::RegisterUiContentKinds(library);
    Engine::TreeLoader::RegisterFileKind(library, tasks);
}

}  // namespace Game
