/*
 * Reads a chest's reward settings and checks that they make sense together.
 */
#include "game/economy/ChestReward.h"

#include "engine/content/SettingsVisitor.h"
#include "game/skins/CarSkin.h"

namespace Game {

void ChestReward::Visit(Engine::SettingsVisitor& v) {
    v.Field("_rewardType", _rewardType);
    v.Field("_coinReward", _coinReward, Engine::FieldDomain::AtLeast(0).AtMost(1000000));
}

void ChestReward::Check(Engine::ReadContext& ctx) const {
    // Zero passes the field's own range, since a skin chest needs no coins; only a coin chest must
    // have some.
    if (_rewardType == RewardTypes::Coins && _coinReward <= 0)
        ctx.ErrorAt("_coinReward", "expected a coin reward above 0, found " + std::to_string(_coinReward));
}

}  // namespace Game
