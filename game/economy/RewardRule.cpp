/*
 * Draws one rule from each bundle by weight, or takes the fallback when there are no bundles. The
 * settings fill the tables, Check reports empty bundles, and GenerateReward collects what
 * ExtractBundle picks.
 */
#include "game/economy/RewardRule.h"

#include "engine/content/SettingsVisitor.h"
#include "libs/extensions/RandomExtensions.h"


namespace Game {

void RewardRule::Rule::Visit(Engine::SettingsVisitor& v) {
    v.Field("Type", Type);
    v.Field("Filter", Filter);
}

void RewardRule::DropTable::Visit(Engine::SettingsVisitor& v) {
    v.Field("Weight", Weight, Engine::FieldDomain::AtLeast(0));
    v.Field("Reward", Reward);
}

void RewardRule::Bundle::Visit(Engine::SettingsVisitor& v) { v.Field("DropTables", DropTables); }

void RewardRule::Visit(Engine::SettingsVisitor& v) {
    v.Field("_bundles", _bundles);
    v.Field("_fallback", _fallback);
}

void RewardRule::Check(Engine::ReadContext& ctx) const {
    for (size_t b = 0; b < _bundles.size(); ++b) {
        // The path names the bundle by its index from 0, so the third one is reported at
        // _bundles/2/DropTables.
        const std::string at = "_bundles/" + std::to_string(b) + "/DropTables";
        const auto& tables = _bundles[b].DropTables;
        if (tables.empty()) ctx.ErrorAt(at, "expected at least one drop table, found an empty bundle");
    }
}

RewardRule::Rule RewardRule::ExtractBundle(const Bundle& bundle) {
    // An empty bundle yields a default Rule, as there is no table to index.
    if (bundle.DropTables.empty()) return {};
    std::vector<float> weights;
    weights.reserve(bundle.DropTables.size());
    // Weights keep the order of the tables, so the drawn index fits DropTables directly.
    for (const auto& t : bundle.DropTables) weights.push_back(t.Weight);
    return bundle.DropTables[static_cast<size_t>(Velmor::Extensions::RandomExtensions::IndexByWeight(weights))].Reward;
}

std::vector<RewardRule::Rule> RewardRule::GenerateReward() const {
    if (_bundles.empty()) return GetFallback();
    std::vector<Rule> rules;
    // Bundles are drawn independently, so the same rule can come up twice.
    for (const auto& bundle : _bundles) rules.push_back(ExtractBundle(bundle));
    return rules;
}

}  // namespace Game
