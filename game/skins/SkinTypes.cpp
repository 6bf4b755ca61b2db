/*
 * Hands the registry the types of the skin code: CarSkin as an asset, the others, the SkinSystem
 * catalogue among them, as components. The function keeps nothing itself; what it leaves behind is
 * in the registry passed in.
 */
#include "game/skins/SkinTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/skins/CarSkin.h"
#include "game/skins/PreviewStand.h"
#include "game/skins/RandomSkinSetter.h"
#include "game/skins/SkinPreview.h"
#include "game/skins/UIGarageView.h"
#include "game/skins/VisualBlocker.h"
#include "game/skins/VisualContainer.h"
#include "game/skins/WinCarView.h"
#include "libs/skinsystem/SkinSystem.h"

namespace Game {

void RegisterSkinTypes(Engine::ComponentRegistry& r) {
    r.RegisterAsset<CarSkin>();
    r.RegisterComponent<Velmor::SkinSystem::SkinSystem>();
    r.RegisterComponent<VisualBlocker>();
    r.RegisterComponent<VisualContainer>();
    r.RegisterComponent<SkinPreview>();
    r.RegisterComponent<WinCarView>();
    r.RegisterComponent<UIGarageView>();
    r.RegisterComponent<RandomSkinSetter>();
    r.RegisterComponent<PreviewStand>();
}

}  // namespace Game
