/*
 * Gathers the positions of one kind of spawn point from the shared LevelInfo and draws one at
 * random for the derived selectors. The list is built anew at each draw, so it follows a change of
 * level.
 */
#include "game/bots/LevelPointSelector.h"

#include "engine/random/Random.h"
#include "game/flow/LevelInfo.h"

namespace Game {

void LevelPointSelector::Visit(Engine::SettingsVisitor& v) {
    v.Field("LevelInfo", LevelInfo);
    v.Field("Target", Target);
}

namespace {

// Null entries are dropped here, so each position in the list can be drawn.
void Take(const std::vector<Engine::Entity*>& points, std::vector<Engine::Vec3>& out) {
    for (Engine::Entity* p : points)
        if (p) out.push_back(p->GetTransform().Position());
}

}  // namespace

std::vector<Engine::Vec3> LevelPointSelector::PointsOf(Points kind) const {
    std::vector<Engine::Vec3> out;
    const Game::LevelInfo* level = LevelInfo ? LevelInfo.Value().Get() : nullptr;
    if (!level) return out;
    switch (kind) {
        case Points::Cars: Take(level->CarSpawnPoints(), out); break;
        case Points::Health: Take(level->HealthSpawnPoints(), out); break;
        case Points::Items: Take(level->ItemsSpawnPoints(), out); break;
    }
    return out;
}

std::optional<Engine::Vec3> LevelPointSelector::RandomPoint(Points kind) const {
    std::vector<Engine::Vec3> points = PointsOf(kind);
    if (points.empty()) return std::nullopt;
    // Relies on Range leaving out its upper bound: 3 points must give 0, 1 or 2.
    return points[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(points.size())))];
}

}  // namespace Game
