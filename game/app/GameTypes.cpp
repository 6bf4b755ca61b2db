/*
 * Fills the tables that content is loaded against. RegisterGameTypes hands one ComponentRegistry
 * to the registration functions of the engine, library and game modules, then adds three types
 * itself. RegisterGameContentKinds prepares the ContentLibrary: physics layers first, then the UI
 * and behaviour tree file kinds, then two template rules. It calls ApplyProjectPhysics without a
 * world; a caller that has one can pass it to set it up from the same file.
 */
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
#include "game/app/ProjectScriptableInstaller.h"
#include "game/bots/BotTypes.h"
#include "game/camera/CameraRigTypes.h"
#include "game/cars/CarTypes.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EconomyTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/items/ItemTypes.h"
#include "game/match/MatchTypes.h"
#include "game/score/ScoreTypes.h"
#include "game/services/ServiceTypes.h"
#include "game/skins/SkinTypes.h"
#include "game/store/StoreTypes.h"
#include "game/ui/GameUiTypes.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieTypes.h"
#include "libs/audio/AudioLibraryTypes.h"
#include "libs/debugtool/DebugToolTypes.h"

namespace Game {

void RegisterGameTypes(Engine::ComponentRegistry& r) {
    Engine::RegisterPhysicsTypes(r);
    Engine::RegisterRenderTypes(r);
    Engine::RegisterCameraTypes(r);
    Engine::RegisterAudioTypes(r);
    Engine::RegisterUiTypes(r);
    Engine::RegisterBehaviourTreeTypes(r);
    Velmor::Audio::RegisterAudioLibraryTypes(r);
    Velmor::DebugTool::RegisterDebugToolTypes(r);
    RegisterFlowTypes(r);
    RegisterServiceTypes(r);
    RegisterCarTypes(r);
    RegisterScoreTypes(r);
    RegisterMatchTypes(r);
    RegisterCameraRigTypes(r);
    RegisterSkinTypes(r);
    RegisterStoreTypes(r);
    RegisterEconomyTypes(r);
    RegisterBotTypes(r);
    RegisterItemTypes(r);
    RegisterZombieTypes(r);
    RegisterGameUiTypes(r);
    r.RegisterAsset<ProjectScriptableInstaller>();
    r.RegisterComponent<MainSceneInstaller>();
    r.RegisterComponent<MenuShortcut>();
}

bool ApplyProjectPhysics(Engine::ContentLibrary& library, Engine::PhysicsWorld* world, Engine::ContentErrors& errors) {
    Engine::Json json;
    if (!library.ReadJson(PHYSICS_SETTINGS, json, errors)) return false;
    Engine::PhysicsSettings settings;
    if (!Engine::PhysicsSettings::Load(json, errors, settings, PHYSICS_SETTINGS)) return false;
    // Both failure returns lie above this line, so an unreadable or faulty file leaves the layer
    // table as it was. Resetting first keeps layers of an earlier call from mixing with the
    // file's.
    Engine::Layers::Reset();
    settings.ApplyToLayers();
    if (world) settings.ApplyTo(*world);
    return true;
}

void RegisterGameContentKinds(Engine::ContentLibrary& library, const Engine::TaskRegistry& tasks) {
    // The layers come first: templates name them.
    Engine::ContentErrors physicsErrors;
    // With no world this sets up just the layer table. The result can be dropped because the
    // faults stay in physicsErrors, which the handler below passes on.
    ApplyProjectPhysics(library, nullptr, physicsErrors);
    // The handler holds its own copy of the faults, since physicsErrors ends with this function,
    // and reports them instead of parsing the file again.
    library.RegisterFile(PHYSICS_SETTINGS, [physicsErrors](const std::string&, const Engine::Json&,
                                                           Engine::ContentLibrary&, Engine::ContentErrors& errors) {
        for (const auto& e : physicsErrors.items) errors.items.push_back(e);
    });
    Engine::RegisterUiContentKinds(library);
    Engine::TreeLoader::RegisterFileKind(library, tasks);
    library.AddTemplateRule(&Zombie::CheckTriggerLayers);
    // The rule keeps a reference to the library, which must stay at its address for as long as the
    // rule can run.
    library.AddTemplateRule([&library](const std::string& path, Engine::Entity& root, Engine::ContentErrors& errors) {
        EconomyManager::CheckPrices(library, path, root, errors);
    });
}

}  // namespace Game
