/*
 * Makes the service components known to the engine's registry and binds operation names to some of
 * their methods. The types are registered first, then the names, so each name belongs to a type
 * already registered above it.
 */
#include "game/services/ServiceTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiOperations.h"
#include "game/services/AdNetworkAdapter.h"
#include "game/services/Advertisement.h"
#include "game/services/SocialSdkInitializer.h"
#include "game/services/StandInAdNetwork.h"
#include "game/services/VibrationManager.h"
#include "libs/debugtool/DebugMarks.h"

namespace Game {
void RegisterServiceTypes(Engine::ComponentRegistry& registry) {
    registry.RegisterComponent<SocialSdkInitializer>();
    registry.RegisterComponent<Advertisement>();
    Velmor::DebugTool::MarkedMembers::Register<Advertisement>();
    registry.RegisterComponent<AdNetworkAdapter>();
    registry.RegisterComponent<StandInAdNetwork>();
    registry.RegisterComponent<VibrationManager>();
    // The string and the member pointer are separate. Renaming a method leaves the operation's
    // name as it was, while changing the string changes the name that users of the operation have
    // to give.
    Engine::UiOperations::Register<Advertisement>("SwitchOffAdvertisement", &Advertisement::SwitchOffAdvertisement);
    Engine::UiOperations::Register<Advertisement>("SwitchOnAdvertisement", &Advertisement::SwitchOnAdvertisement);
    Engine::UiOperations::Register<Advertisement>("ShowBanner", &Advertisement::ShowBanner);
    Engine::UiOperations::Register<Advertisement>("HideBanner", &Advertisement::HideBanner);
    Engine::UiOperations::Register<StandInAdNetwork>("Close", &StandInAdNetwork::Close);
    Engine::UiOperations::Register<VibrationManager>("Switch", &VibrationManager::Switch);
}
}  // namespace Game
