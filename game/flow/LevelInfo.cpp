/*
 * Reads a level's tuning from its settings, answers two difficulty questions from a score, and
 * gathers the spawn points below the level root. The difficulty answers need only the settings and
 * the score, while the spawn point lists stay empty until Init has run.
 */
#include "game/flow/LevelInfo.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/math/Math.h"

namespace Game {

void LevelInfo::Visit(Engine::SettingsVisitor& v) {
    v.Field("_botsAmount", _botsAmount);
    v.Field("_zombiesAmount", _zombiesAmount);
    v.Field("_botsStartDelay", _botsStartDelay);
    v.Field("_isReducedBotsStats", _isReducedBotsStats);
    v.Field("_scoreToDisableReducedStats", _scoreToDisableReducedStats);
    v.Field("_killsToBeginSpawnAggressiveBots", _killsToBeginSpawnAggressiveBots);
    v.Field("_killsToReachMaxChanceSpawnAggressiveBot", _killsToReachMaxChanceSpawnAggressiveBot);
    v.Range("_minChanceToSpawnAggressiveBot", _minChanceToSpawnAggressiveBot, 0, 1);
    v.Range("_maxChanceToSpawnAggressiveBot", _maxChanceToSpawnAggressiveBot, 0, 1);
}

bool LevelInfo::GetIsReducedStats(int score) const {
    return _isReducedBotsStats && score < _scoreToDisableReducedStats;
}

float LevelInfo::GetChanceToSpawnAggressiveBot(int score) const {
    const int b = _killsToBeginSpawnAggressiveBots, e = _killsToReachMaxChanceSpawnAggressiveBot;
    const float lo = _minChanceToSpawnAggressiveBot, hi = _maxChanceToSpawnAggressiveBot;
    if (score < b) return 0;
    // A ramp of no length (e <= b) jumps straight to the maximum.
    if (e <= b) return hi;
    // With a ramp from 0 to 5 and chances from 0.5 to 1, a score of 2 gives 2 * 0.5 / 5 + 0.5 =
    // 0.7.
    const float v = static_cast<float>(score - b) * (hi - lo) / static_cast<float>(e - b) + lo;
    // The settings may put the minimum above the maximum, which makes the ramp fall; the bounds
    // then swap so that Clamp gets them in order.
    return lo <= hi ? Engine::Math::Clamp(v, lo, hi) : Engine::Math::Clamp(v, hi, lo);
}

void LevelInfo::Init() {
    Collect(CAR_SPAWN_HOLDER, _carSpawnPoints);
    Collect(HEALTH_SPAWN_HOLDER, _healthSpawnPoints);
    Collect(ITEM_SPAWN_HOLDER, _itemsSpawnPoints);
}

void LevelInfo::Collect(std::string_view holder, std::vector<Engine::Entity*>& out) {
    out.clear();
    Engine::Entity* h = nullptr;
    // Only direct children are searched, and the first match wins.
    for (Engine::Entity* child : GetEntity().Children())
        if (child->Name() == holder) {
            h = child;
            break;
        }
    if (!h) {
        LogWarning("Level '" + GetEntity().Name() + "' has no child '" + std::string(holder) + "': no such spawn points");
        return;
    }
    out = h->Children();
}

}  // namespace Game
