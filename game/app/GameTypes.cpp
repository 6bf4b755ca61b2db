#include "game/app/GameTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/bt/TreeLoader.h"
#include "engine/camera/CameraTypesRegistry.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/PhysicsTypes.h"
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
#include "game/ui/GameUiTypes.h"
#include "libs/audio/AudioLibraryTypes.h"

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
    RegisterGameUiTypes(r);
    r.RegisterComponent<MainSceneInstaller>();
    r.RegisterComponent<MenuShortcut>();
}

void RegisterGameContentKinds(Engine::ContentLibrary& library, const Engine::TaskRegistry& tasks) {
    Engine::RegisterUiContentKinds(library);
    Engine::TreeLoader::RegisterFileKind(library, tasks);
}

}  // namespace Game
