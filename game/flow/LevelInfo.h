#pragma once
// At the root of every level's content: the spawn points (the children of the
// holders "CarSpawnPoints", "HealthSpawnPoints" and "ItemSpawnPoints", in
// sibling order), the number of bots, and the difficulty rules of the level:
// an easy start until the player's score (kills plus assists) reaches a
// threshold, and a chance of aggressive bots that ramps up with the score.
#include "engine/scene/Component.h"
#include "engine/scene/Entity.h"

#include <string_view>
#include <vector>

namespace Game {

class LevelInfo : public Engine::Component {
    WY_COMPONENT(LevelInfo)

public:
    static constexpr std::string_view CAR_SPAWN_HOLDER = "CarSpawnPoints";
    static constexpr std::string_view HEALTH_SPAWN_HOLDER = "HealthSpawnPoints";
    static constexpr std::string_view ITEM_SPAWN_HOLDER = "ItemSpawnPoints";

    void Visit(Engine::SettingsVisitor& v) override;

    // The spawn points live under the level root and go with it.
    const std::vector<Engine::Entity*>& CarSpawnPoints() const { return _carSpawnPoints; }
    const std::vector<Engine::Entity*>& HealthSpawnPoints() const { return _healthSpawnPoints; }
    const std::vector<Engine::Entity*>& ItemsSpawnPoints() const { return _itemsSpawnPoints; }
    int BotsAmount() const { return _botsAmount; }
    /// Seconds after the level's start before its first bot comes (the others follow it).
    float BotsStartDelay() const { return _botsStartDelay; }
    /// Zombies to kill to win the level; 0 leaves the populator's own total.
    int ZombiesAmount() const { return _zombiesAmount; }

    /// The easy start: newly spawned bots get half health, the player's car takes half damage.
    bool GetIsReducedStats(int score) const;
    /// 0 below the ramp's start, then linear from min to max, clamped.
    float GetChanceToSpawnAggressiveBot(int score) const;
    /// Fills the three spawn point lists; a missing holder is a warning and an empty list.
    void Init();

    // Settings (content tuning; public so that tests and tools can set up a level in code).
    int _botsAmount = 1;
    bool _isReducedBotsStats = false;
    int _scoreToDisableReducedStats = 5;             // kills + assists
    int _killsToBeginSpawnAggressiveBots = 0;        // kills + assists
    int _killsToReachMaxChanceSpawnAggressiveBot = 5;  // kills + assists
    float _minChanceToSpawnAggressiveBot = 0.5f;     // probability
    float _maxChanceToSpawnAggressiveBot = 1.0f;     // probability
    int _zombiesAmount = 0;                          // zombies in the level (its goal); 0: the populator's total
    float _botsStartDelay = 0;                       // s after the start before the first bot comes

private:
    void Collect(std::string_view holder, std::vector<Engine::Entity*>& out);

    std::vector<Engine::Entity*> _carSpawnPoints;
    std::vector<Engine::Entity*> _healthSpawnPoints;
    std::vector<Engine::Entity*> _itemsSpawnPoints;
};

}  // namespace Game
