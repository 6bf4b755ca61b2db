#include "game/bots/LevelPointSelector.h"

#include "engine/random/Random.h"
#include "game/flow/LevelInfo.h"

namespace Game {

void LevelPointSelector::Visit(Engine::SettingsVisitor& v) {
    v.Field("LevelInfo", LevelInfo);
    v.Field("Target", Target);
}

namespace {

void Take(const auto& points, std::vector<Engine::Vec3>& out) {
    for (Engine::Entity* p : points)
        if (p) out.push_back(p->GetTransform().Position());
}

// A level without one of the point lists offers no point of that kind.
template <class L>
void TakeHealth(const L& level, std::vector<Engine::Vec3>& out) {
    if constexpr (requires { level.HealthSpawnPoints(); }) Take(level.HealthSpawnPoints(), out);
}
template <class L>
void TakeItems(const L& level, std::vector<Engine::Vec3>& out) {
    if constexpr (requires { level.ItemsSpawnPoints(); }) Take(level.ItemsSpawnPoints(), out);
}

}  // namespace

std::vector<Engine::Vec3> LevelPointSelector::PointsOf(Points kind) const {
    std::vector<Engine::Vec3> out;
    const Game::LevelInfo* level = LevelInfo ? LevelInfo.Value().Get() : nullptr;
    if (!level) return out;
    switch (kind) {
        case Points::Cars: Take(level->CarSpawnPoints(), out); break;
        case Points::Health: TakeHealth(*level, out); break;
        case Points::Items: TakeItems(*level, out); break;
    }
    return out;
}

std::optional<Engine::Vec3> LevelPointSelector::RandomPoint(Points kind) const {
    std::vector<Engine::Vec3> points = PointsOf(kind);
    if (points.empty()) return std::nullopt;
    return points[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(points.size())))];
}

}  // namespace Game
