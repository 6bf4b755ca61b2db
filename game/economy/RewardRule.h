#pragma once
// Which rewards a draw gives: bundles of weighted drop tables, one rule drawn
// from each bundle in order, and a fallback rule for when the bundles yield
// nothing. A skin rule names the skins of the catalogue its filter keeps.
#include "engine/content/Asset.h"
#include "libs/skinsystem/Filter.h"

#include <vector>

namespace Game {

class RewardRule : public Engine::Asset {
    WY_ASSET(RewardRule)

public:
    struct Rule {
        enum class RuleType { None = 0, Skin = 1 };
        RuleType Type = RuleType::None;
        Velmor::SkinSystem::Filter Filter;  // for skin rules
        bool IsNone() const { return Type == RuleType::None; }
        void Visit(Engine::SettingsVisitor& v);
    };
    struct DropTable {
        float Weight = 1;  // relative chance
        Rule Reward;
        void Visit(Engine::SettingsVisitor& v);
    };
    struct Bundle {
        std::vector<DropTable> DropTables;  // at least one
        void Visit(Engine::SettingsVisitor& v);
    };

    /// One rule per bundle, each picked by weight; just the fallback without bundles.
    std::vector<Rule> GenerateReward() const;
    std::vector<Rule> GetFallback() const { return {_fallback}; }
    static Rule ExtractBundle(const Bundle& bundle);

    void SetBundles(std::vector<Bundle> bundles) { _bundles = std::move(bundles); }
    void SetFallback(Rule fallback) { _fallback = std::move(fallback); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Check(Engine::ReadContext& ctx) const override;

private:
    std::vector<Bundle> _bundles;
    Rule _fallback;
};

}  // namespace Game

WY_ENUM(Game::RewardRule::Rule::RuleType, "None", "Skin")
