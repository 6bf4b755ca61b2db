/*
 * Holds the current level and announces changes: SetLevel stores the level, runs its Init and only
 * then invokes LevelChanged, so listeners find the spawn points already gathered.
 */
#pragma once
// Stand-in: see tests/game/standin/README.md.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/flow/LevelInfo.h"

namespace Game {

class LevelController : public Engine::Component {
    WY_COMPONENT(LevelController)

public:
    Engine::Event<LevelInfo&> LevelChanged;
    LevelInfo* CurrentLevel() const { return _currentLevel.Get(); }
    void SetLevel(LevelInfo& level) {
        _currentLevel = &level;
        level.Init();
        LevelChanged.Invoke(level);
    }

private:
    Engine::Ref<LevelInfo> _currentLevel;
};

}  // namespace Game
