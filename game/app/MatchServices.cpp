/*
 * Finds the services of a match in an entity tree and binds them in a container for other
 * components to resolve. Bind does this for a tree that already exists, and Create first builds a
 * "Services" entity and then runs it through the same Bind. The order matters in Create: add the
 * components, bind them, and go live last, because injection resolves what was bound. The returned
 * struct gives direct pointers to some of the services, null where the tree has none.
 */
#include "game/ui/MenuBackdrop.h"
#include "game/app/MatchServices.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraEvents.h"
#include "game/cars/EffectEvents.h"
#include "game/cars/CarEvents.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/Fillbox.h"
#include "game/economy/RewardExtractor.h"
#include "game/economy/RewardReceiverHandler.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/flow/InterstitialController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/ProgressHandler.h"
#include "game/items/ItemEvents.h"
#include "game/match/CarsHolder.h"
#include "game/score/GameTimer.h"
#include "game/score/KillsHandler.h"
#include "game/services/Advertisement.h"
#include "game/services/StandInAdNetwork.h"
#include "game/services/VibrationManager.h"
#include "game/skins/PreviewStand.h"
#include "game/skins/SkinPreview.h"
#include "game/store/UISkinSelector.h"
#include "game/store/UISkinStorePage.h"
#include "game/ui/UIRateUs.h"
#include "libs/currency/CurrencyManager.h"
#include "game/zombies/ZombieEvents.h"
#include "libs/skinsystem/SkinSystem.h"

#include <memory>

namespace Game {
namespace {

// Binds the first T found, under the type As, and silently passes over further ones. With none
// found it binds nothing and returns null. The search has to reach inactive entities too, as
// Create passes a holder that is switched off.
template <class T, class As = T>
T* BindOne(Engine::Entity& root, Engine::Container& c, std::string_view id = "") {
    auto found = root.GetComponentsInChildren<T>(true);
    if (found.empty()) return nullptr;
    if (id.empty()) c.Bind<As>(*found.front());
    else c.Bind<As>(id, *found.front());
    return found.front();
}

/// Binds the first of a service that must be alone in a match; any other is
/// destroyed with an error (its entity stays).
template <class T>
T* BindAlone(Engine::Entity& root, Engine::Container& c, std::string_view who) {
    auto found = root.GetComponentsInChildren<T>(true);
    // Starts at 1 so that the first one found survives: of three, numbers 1 and 2 are destroyed
    // and number 0 is bound below.
    for (size_t i = 1; i < found.size(); ++i) {
        Engine::Log::Error(who, "Instance already exist. This one will be destroyed (entity '" +
                                    found[i]->GetEntity().Name() + "')");
        found[i]->Destroy();
    }
    if (found.empty()) return nullptr;
    c.Bind<T>(*found.front());
    return found.front();
}

}  // namespace

// Each call makes new events objects, and the container shares in their ownership. Whoever listens
// to a match must therefore take them from that match's container.
void MatchServices::BindEvents(Engine::Container& c) {
    c.BindShared(std::make_shared<CarEvents>());
    c.BindShared(std::make_shared<EffectEvents>());
    c.BindShared(std::make_shared<ItemEvents>());
    c.BindShared(std::make_shared<ZombieEvents>());
    c.BindShared(std::make_shared<CameraEvents>());
}

MatchServices MatchServices::Bind(Engine::Entity& root, Engine::Container& c) {
    BindEvents(c);
    MatchServices s;
    s.game = BindOne<GameController>(root, c);
    s.ui = BindOne<EventUIDispatcher>(root, c);
    BindAlone<LevelSystem>(root, c, "Game::LevelSystem");
    s.levels = BindOne<LevelController>(root, c);
    s.kills = BindOne<KillsHandler>(root, c);
    s.cars = BindOne<CarsHolder>(root, c);
    BindOne<ProgressHandler>(root, c);
    BindOne<GameTimer>(root, c);
    // Bound under an id as well as its type, so a component that wants this skin system asks for
    // it by GARAGE_ID.
    s.garage = BindOne<Velmor::SkinSystem::SkinSystem>(root, c, GARAGE_ID);
    BindAlone<Advertisement>(root, c, "Game::Advertisement");
    // Bound as the AdNetworkSdk interface, so its users do not depend on the class behind it.
    BindOne<StandInAdNetwork, AdNetworkSdk>(root, c);
    BindOne<InterstitialController>(root, c);
    BindOne<VibrationManager>(root, c);
    BindOne<SkinPreview>(root, c);
    BindOne<MenuBackdrop>(root, c);
    BindOne<PreviewStand>(root, c);
    BindOne<UISkinStorePage>(root, c);
    BindOne<UISkinSelector>(root, c);
    BindOne<Velmor::Currency::CurrencyManager>(root, c);
    BindAlone<EconomyManager>(root, c, "Game::EconomyManager");
    BindOne<Fillbox>(root, c);
    BindOne<RewardExtractor>(root, c);
    BindOne<RewardReceiverHandler>(root, c);
    BindOne<UIRateUs>(root, c);
    return s;
}

MatchServices MatchServices::Create(Engine::Scene& scene, Engine::Container& c,
                                    const std::function<void(Engine::Entity&)>& more, Kinds kinds) {
    // Not live while it is filled: nothing is injected before everything is bound.
    Engine::Entity& holder = scene.CreateDetached("Services", nullptr);
    holder.SetActive(false);
    if (kinds.game) holder.AddComponent<GameController>();
    if (kinds.levels) holder.AddComponent<LevelController>();
    if (kinds.ui) holder.AddComponent<EventUIDispatcher>();
    if (kinds.garage) holder.AddComponent<Velmor::SkinSystem::SkinSystem>();
    if (kinds.cars) holder.AddComponent<CarsHolder>();
    if (kinds.kills) holder.AddComponent<KillsHandler>();
    // Runs before Bind so that services added here are bound with the rest. Types that Bind does
    // not look for are added to the entity but get no binding.
    if (more) more(holder);
    // A kind that was left out, and not added by more, comes back as null: with kinds.kills false,
    // s.kills is normally nullptr.
    MatchServices s = Bind(holder, c);
    // Set after Bind, which returns a new struct whose holder is still null.
    s.holder = &holder;
    // Has to follow Bind, since the components resolve each other here. The holder is still
    // inactive afterwards; activating it is left to the caller.
    scene.GoLive(holder, &c);
    return s;
}

}  // namespace Game
