#pragma once
// Turns reward rules into rewards: each skin rule gives the first skin (by
// NumId, ties in catalogue order) its filter keeps in the "Garage"
// catalogue. A draw that gives nothing is drawn again from the fallback;
// Opened announces what came out (possibly nothing).
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/RewardRule.h"
#include "game/economy/Reward.h"

#include <memory>
#include <vector>

namespace Velmor::SkinSystem {
class SkinSystem;
}

namespace Game {

using RewardList = std::vector<std::shared_ptr<Reward>>;

class RewardExtractor : public Engine::Component {
    WY_COMPONENT(RewardExtractor)

public:
    Engine::Event<const RewardList&> Opened;

    void GenerateReward(const RewardRule& rewardRule);
    RewardList Extract(const std::vector<RewardRule::Rule>& rules) const;

    void Inject(Engine::Container& c) override;

private:
    Engine::Ref<Velmor::SkinSystem::SkinSystem> _skinSystem;
};

}  // namespace Game
