#include "game/skins/SkinTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/skins/CarSkin.h"
#include "game/skins/VisualBlocker.h"
#include "game/skins/VisualContainer.h"
#include "libs/skinsystem/SkinSystem.h"

namespace Game {

void RegisterSkinTypes(Engine::ComponentRegistry& r) {
    r.RegisterAsset<CarSkin>();
    r.RegisterComponent<Velmor::SkinSystem::SkinSystem>();
    r.RegisterComponent<VisualBlocker>();
    r.RegisterComponent<VisualContainer>();
}

}  // namespace Game
