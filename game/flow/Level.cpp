/*
 * Keeps the background load in step with the path in _reference; making the load object does not
 * start the parse.
 */
#include "game/flow/Level.h"

#include "engine/content/SettingsVisitor.h"

namespace Game {

void Level::Visit(Engine::SettingsVisitor& v) {
    v.Field("_id", _id);
    v.Field("_reference", _reference);
}

void Level::OnLoaded() { _load = AsyncTemplateLoad(_reference.Path()); }

AsyncTemplateLoad& Level::LevelReference() {
    // A changed path gets a new load not yet requested; an unchanged one keeps the shared load.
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
