#pragma once
// A configuration asset naming one level's content:
//   {"asset": "Level", "_id": "arena_01", "_reference": "levels/arena_01.json"}
// The content is loaded in the background on first use and kept for the run;
// run-time copies of a Level share that load.
#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "game/flow/AsyncTemplateLoad.h"

#include <string>

namespace Game {

class Level : public Engine::Asset {
    WY_ASSET(Level)

public:
    void Visit(Engine::SettingsVisitor& v) override;
    void OnLoaded() override;

    const std::string& Id() const { return _id; }
    /// The level's content, loaded asynchronously.
    AsyncTemplateLoad& LevelReference();
    const Engine::TemplateRef& Reference() const { return _reference; }

    /// A level made in code (tests and tools).
    static std::shared_ptr<Level> Make(std::string id, Engine::TemplateRef reference);

private:
    std::string _id = "empty";
    Engine::TemplateRef _reference;
    AsyncTemplateLoad _load;
};

}  // namespace Game
