#pragma once
// A configuration asset naming one level's content:
//   {"asset": "Level", "_id": "arena_01", "_reference": "levels/arena_01.json"}
// The content is loaded in the background on first use and kept for the run;
// run-time copies of a Level share that load. "_passes" tunes the arena for
// each pass through the levels (the first entry the first pass, the last one
// every later pass); a number left at -1 keeps the arena's own:
//   "_passes": [{}, {"_botsAmount": 5, "_zombiesAmount": 55, "_botsStartDelay": 2,
//                    "_minChanceToSpawnAggressiveBot": 0.5, "_maxChanceToSpawnAggressiveBot": 1}]
#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "game/flow/AsyncTemplateLoad.h"

#include <string>
#include <vector>

namespace Game {

class LevelInfo;

class Level : public Engine::Asset {
    WY_ASSET(Level)

public:
    /// One pass's numbers; -1 keeps the arena's own.
    struct Pass {
        int _botsAmount = -1;
        int _zombiesAmount = -1;
        float _minChanceToSpawnAggressiveBot = -1;
        float _maxChanceToSpawnAggressiveBot = -1;
        float _botsStartDelay = -1;  // s
        void Visit(Engine::SettingsVisitor& v);
        /// Writes the numbers it sets into the arena's LevelInfo.
        void ApplyTo(LevelInfo& level) const;
    };

    void Visit(Engine::SettingsVisitor& v) override;
    /// The tuning of pass `pass` (1 the first): its entry, else the last; nullptr without any.
    const Pass* PassTuning(int pass) const;
    const std::vector<Pass>& Passes() const { return _passes; }
    void SetPasses(std::vector<Pass> passes) { _passes = std::move(passes); }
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
    std::vector<Pass> _passes;
    AsyncTemplateLoad _load;
};

}  // namespace Game
