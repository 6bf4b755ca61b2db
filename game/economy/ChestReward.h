#pragma once
// What one chest gives: a number of coins, or one car skin chosen at run time
// by the chests screen (SetupSkinReward). The asset is shared, so a skin set
// up lasts until the next set-up.
#include "engine/content/Asset.h"
#include "engine/content/FieldCodec.h"

#include <memory>

namespace Velmor::SkinSystem {
class SkinSystem;
}

namespace Game {

class CarSkin;

class ChestReward : public Engine::Asset {
    WY_ASSET(ChestReward)

public:
    enum class RewardTypes { Coins = 0, Skin = 1 };

    /// The catalogue in which a won skin is selected (set by the chests screen).
    Velmor::SkinSystem::SkinSystem* SkinSystem = nullptr;

    RewardTypes RewardType() const { return _rewardType; }
    int CoinReward() const { return _coinReward; }
    const std::shared_ptr<CarSkin>& SkinReward() const { return _skinReward; }
    void SetupSkinReward(std::shared_ptr<CarSkin> skin) { _skinReward = std::move(skin); }
    void SetupCoins(int coins) { _rewardType = RewardTypes::Coins, _coinReward = coins; }
    void SetRewardType(RewardTypes type) { _rewardType = type; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Check(Engine::ReadContext& ctx) const override;

private:
    RewardTypes _rewardType = RewardTypes::Coins;
    int _coinReward = 100;
    std::shared_ptr<CarSkin> _skinReward;  // run time only
};

}  // namespace Game

WY_ENUM(Game::ChestReward::RewardTypes, "Coins", "Skin")
