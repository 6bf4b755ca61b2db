/*
 * Runs a draw from rule to announcement: GenerateReward rolls the rules, Extract looks up skins
 * for them, and Opened carries the list to listeners such as RewardReceiverHandler. Nothing is
 * unlocked here.
 */
#include "game/economy/RewardExtractor.h"

#include "engine/di/Container.h"
#include "game/economy/SkinReward.h"
#include "libs/skinsystem/SkinSystem.h"

#include <algorithm>

namespace Game {

void RewardExtractor::Inject(Engine::Container& c) {
    _skinSystem = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
}

RewardList RewardExtractor::Extract(const std::vector<RewardRule::Rule>& rules) const {
    RewardList rewards;
    auto* skins = _skinSystem.Get();
    if (!skins) {
        LogError("No skin system \"Garage\": no skin can be rewarded");
        return rewards;
    }
    // Rules are looked up independently, so two filters with the same lowest skin list it twice.
    for (const auto& rule : rules) {
        if (rule.Type != RewardRule::Rule::RuleType::Skin) continue;
        auto found = skins->GetSkins(rule.Filter);
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->NumId() < b->NumId(); });
        if (!found.empty()) rewards.push_back(std::make_shared<SkinReward>(found.front()));
    }
    return rewards;
}

void RewardExtractor::GenerateReward(const RewardRule& rewardRule) {
    RewardList rewards = Extract(rewardRule.GenerateReward());
    // Tests the extracted rewards, not the rules, so a filter matching nothing also leads here.
    if (rewards.empty()) rewards = Extract(rewardRule.GetFallback());
    Opened.Invoke(rewards);
}

}  // namespace Game
