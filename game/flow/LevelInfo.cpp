#include "game/flow/LevelInfo.h"

#include "engine/content/ContentError.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/math/Math.h"

namespace Game {

void LevelInfo::Visit(Engine::SettingsVisitor& v) {
    v.Field("_botsAmount", _botsAmount, Engine::FieldDomain::AtLeast(0).AtMost(100));
    v.Field("_zombiesAmount", _zombiesAmount, Engine::FieldDomain::AtLeast(0).AtMost(10000));
    v.Field("_botsStartDelay", _botsStartDelay, Engine::FieldDomain::AtLeast(0));
    v.Field("_isReducedBotsStats", _isReducedBotsStats);
    v.Field("_scoreToDisableReducedStats", _scoreToDisableReducedStats, Engine::FieldDomain::AtLeast(0));
    v.Field("_killsToBeginSpawnAggressiveBots", _killsToBeginSpawnAggressiveBots, Engine::FieldDomain::AtLeast(0));
    v.Field("_killsToReachMaxChanceSpawnAggressiveBot", _killsToReachMaxChanceSpawnAggressiveBot, Engine::FieldDomain::AtLeast(0));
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
    const float v = static_cast<float>(score - b) * (hi - lo) / static_cast<float>(e - b) + lo;
    return lo <= hi ? Engine::Math::Clamp(v, lo, hi) : Engine::Math::Clamp(v, hi, lo);
}

void LevelInfo::Init() {
    Collect(CAR_SPAWN_HOLDER, _carSpawnPoints);
    Collect(HEALTH_SPAWN_HOLDER, _healthSpawnPoints);
    Collect(ITEM_SPAWN_HOLDER, _itemsSpawnPoints);
}

void LevelInfo::CheckCarSpawnPoints(const std::string& path, Engine::Entity& root, Engine::ContentErrors& errors) {
    if (!root.GetComponent<LevelInfo>()) return;
    const auto& children = root.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->Name() != CAR_SPAWN_HOLDER) continue;
        if (children[i]->ChildCount() == 0)
            errors.Add(path, "/children/" + std::to_string(i) + "/children",
                       "the level's \"" + std::string(CAR_SPAWN_HOLDER) +
                           "\" holds no spawn point: the player's car has nowhere to stand");
        return;
    }
    errors.Add(path, "/children",
               "the level has no child \"" + std::string(CAR_SPAWN_HOLDER) +
                   "\" with its car spawn points: the player's car has nowhere to stand");
}

void LevelInfo::Collect(std::string_view holder, std::vector<Engine::Entity*>& out) {
    out.clear();
    Engine::Entity* h = nullptr;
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
