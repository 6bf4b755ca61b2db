/*
 * Reads a level's settings, keeps one background load for its content and picks the numbers that
 * tune the arena for a given pass.
 */
#include "game/flow/Level.h"

#include "engine/content/SettingsVisitor.h"
#include "game/flow/LevelInfo.h"

#include <algorithm>

namespace Game {

void Level::Visit(Engine::SettingsVisitor& v) {
    v.Field("_id", _id);
    v.Field("_reference", _reference);
    v.Field("_passes", _passes);
}

void Level::Pass::Visit(Engine::SettingsVisitor& v) {
    v.Field("_botsAmount", _botsAmount);
    v.Field("_zombiesAmount", _zombiesAmount);
    v.Field("_minChanceToSpawnAggressiveBot", _minChanceToSpawnAggressiveBot);
    v.Field("_maxChanceToSpawnAggressiveBot", _maxChanceToSpawnAggressiveBot);
    v.Field("_botsStartDelay", _botsStartDelay);
}

void Level::Pass::ApplyTo(LevelInfo& level) const {
    // Only a negative number means unset: a 0 is written, so a pass can ask for no bots at all.
    if (_botsAmount >= 0) level._botsAmount = _botsAmount;
    if (_zombiesAmount >= 0) level._zombiesAmount = _zombiesAmount;
    if (_minChanceToSpawnAggressiveBot >= 0) level._minChanceToSpawnAggressiveBot = _minChanceToSpawnAggressiveBot;
    if (_maxChanceToSpawnAggressiveBot >= 0) level._maxChanceToSpawnAggressiveBot = _maxChanceToSpawnAggressiveBot;
    if (_botsStartDelay >= 0) level._botsStartDelay = _botsStartDelay;
}

const Level::Pass* Level::PassTuning(int pass) const {
    if (_passes.empty()) return nullptr;
    // With two entries, pass 1 gives index 0, and passes 2 and 5 both give index 1; a pass below 1
    // gives the first. An empty list has to be ruled out beforehand, as the upper bound would be
    // -1.
    return &_passes[size_t(std::clamp(pass - 1, 0, int(_passes.size()) - 1))];
}

void Level::OnLoaded() { _load = AsyncTemplateLoad(_reference.Path()); }

AsyncTemplateLoad& Level::LevelReference() {
    // A new load is made only when the path has changed; otherwise callers share the one already
    // made.
    if (_load.Path() != _reference.Path()) _load = AsyncTemplateLoad(_reference.Path());
    return _load;
}

std::shared_ptr<Level> Level::Make(std::string id, Engine::TemplateRef reference) {
    auto level = std::make_shared<Level>();
    level->_id = std::move(id);
    level->_reference = std::move(reference);
    level->OnLoaded();
    return level;
}

}  // namespace Game
