/*
 * One function hands the economy's components and assets to the content registry, starting with
 * the currency library's own. EconomyManager is also entered with the debug tool, apart from its
 * component registration. A new economy type needs its own line here.
 */
#include "game/economy/EconomyTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/economy/ChestReward.h"
#include "game/economy/Coin.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/Fillbox.h"
#include "game/economy/FillboxHandler.h"
#include "game/economy/HorizontalFillbox.h"
#include "game/economy/OnboardingConditionChecker.h"
#include "game/economy/RewardExtractor.h"
#include "game/economy/RewardReceiverHandler.h"
#include "game/economy/RewardRule.h"
#include "libs/currency/CurrencyTypes.h"
#include "libs/debugtool/DebugMarks.h"

namespace Game {

void RegisterEconomyTypes(Engine::ComponentRegistry& registry) {
    Velmor::Currency::RegisterCurrencyTypes(registry);
    registry.RegisterComponent<EconomyManager>();
    // Brings in the members named by DeclareDebugMembers; registering the component alone says
    // nothing about them.
    Velmor::DebugTool::MarkedMembers::Register<EconomyManager>();
    registry.RegisterComponent<Coin>();
    registry.RegisterComponent<Fillbox>();
    registry.RegisterComponent<FillboxHandler>();
    registry.RegisterComponent<HorizontalFillbox>();
    registry.RegisterComponent<OnboardingConditionChecker>();
    registry.RegisterComponent<RewardExtractor>();
    registry.RegisterComponent<RewardReceiverHandler>();
    // Assets are data that components refer to, not parts of an entity, hence the other call.
    registry.RegisterAsset<RewardRule>();
    registry.RegisterAsset<ChestReward>();
}

}  // namespace Game
