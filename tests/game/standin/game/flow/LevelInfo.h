/*
 * Carries one level's bot settings and the spawn points found under its entity; Init gathers the
 * points afresh, and the getters turn a score into bot difficulty.
 */
#pragma once
// Stand-in: see tests/game/standin/README.md.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Entity.h"

#include <algorithm>
#include <vector>

namespace Game {

class LevelInfo : public Engine::Component {
    WY_COMPONENT(LevelInfo)

public:
    const std::vector<Engine::Entity*>& CarSpawnPoints() const { return _carSpawnPoints; }
    int BotsAmount() const { return _botsAmount; }
    bool GetIsReducedStats(int score) const { return _isReducedBotsStats && score < _scoreToDisableReducedStats; }
    // Zero below the first threshold, then a straight climb from _minChance to _maxChance. With
    // the defaults, score 2 gives 2 × 0.5 / 5 + 0.5 = 0.7, and 5 or more gives 1. The e <= b check
    // rules out a zero divisor.
    float GetChanceToSpawnAggressiveBot(int score) const {
        int b = _killsToBeginSpawnAggressiveBots, e = _killsToReachMaxChanceSpawnAggressiveBot;
        if (score < b) return 0;
        if (e <= b) return _maxChance;
        float v = float(score - b) * (_maxChance - _minChance) / float(e - b) + _minChance;
        return std::clamp(v, _minChance, _maxChance);
    }
    void Init() {
        _carSpawnPoints.clear();
        if (Engine::Entity* holder = GetEntity().FindChild("CarSpawnPoints"))
            for (Engine::Entity* c : holder->Children()) _carSpawnPoints.push_back(c);
    }

    int _botsAmount = 1;
    bool _isReducedBotsStats = false;
    int _scoreToDisableReducedStats = 5;
    int _killsToBeginSpawnAggressiveBots = 0;
    int _killsToReachMaxChanceSpawnAggressiveBot = 5;
    float _minChance = 0.5f;
    float _maxChance = 1.0f;

private:
    std::vector<Engine::Entity*> _carSpawnPoints;
};

}  // namespace Game
