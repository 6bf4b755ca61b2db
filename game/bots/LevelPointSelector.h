#pragma once
// Base of the selectors that send the bot to a place of the level: each time
// the task starts it picks one of the level's points uniformly at random.
#include "engine/bt/Condition.h"
#include "engine/math/Math.h"
#include "game/bots/BotInput.h"
#include "game/bots/SharedVec3.h"

#include <optional>
#include <vector>

namespace Game {

class LevelPointSelector : public Engine::Condition {
public:
    void Visit(Engine::SettingsVisitor& v) override;

    Engine::SharedRef<BotInput::SharedLevelInfo> LevelInfo;
    SharedVec3Ref Target;

protected:
    enum class Points { Cars, Health, Items };
    /// Positions of the level's points of a kind (empty without a level).
    std::vector<Engine::Vec3> PointsOf(Points kind) const;
    /// A uniformly random one, or no value when there are none.
    std::optional<Engine::Vec3> RandomPoint(Points kind) const;
};

}  // namespace Game
