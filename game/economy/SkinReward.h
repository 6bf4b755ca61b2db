#pragma once
// A skin the player is given.
#include "game/economy/Reward.h"
#include "libs/skinsystem/Skin.h"

#include <memory>

namespace Game {

class SkinReward final : public Reward {
public:
    explicit SkinReward(std::shared_ptr<Velmor::SkinSystem::Skin> skin) : Skin(std::move(skin)) {}
    std::string Type() const override { return "Skin"; }
    std::shared_ptr<Velmor::SkinSystem::Skin> Skin;
};

}  // namespace Game
