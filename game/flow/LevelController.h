#pragma once
// Turns the chosen Level into content in the scene: loads its template in the
// background, replaces the previous level with it (injected from the scene's
// container), fills its spawn points, raises LevelChanged and sends
// "level-loaded", which starts the match. "ToMenu" removes the level and
// everything parented to it.
#include "engine/content/Template.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/flow/AsyncTemplateLoad.h"
#include "game/flow/Level.h"
#include "game/flow/LevelInfo.h"

#include <optional>

namespace Game {

class LevelSystem;
class GameController;
class EventUIDispatcher;
class Level;

class LevelController : public Engine::Component {
    WY_COMPONENT(LevelController)

public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnEnable() override;

    /// The live level, or nullptr (none yet, or removed by "ToMenu").
    LevelInfo* CurrentLevel() const { return _currentLevel.Get(); }
    bool IsLoading() const { return _levelLoadingRoutine.IsRunning(); }

    void OnLevelLoaded(Level& level);
    void LoadLevel(Level& level);
    /// Adopts level content already in the scene as the current level (tests,
    /// tools); the previous content is left to whoever made it. Sends no UI event.
    void SetLevel(LevelInfo& level);

    Engine::Event<LevelInfo&> LevelChanged;
    /// Once, after the first level content was created.
    Engine::Event<> FirstLevelLoaded;

private:
    Engine::Routine Loading(AsyncTemplateLoad reference);
    void CreateLevel(const Engine::Template* tpl);
    void OnToMenu();
    void Announce(LevelInfo& level);

    bool _useOnlyDebugLevel = false;
    Engine::TemplateRef _debugLevel;

    Engine::Ref<LevelSystem> _levelSystem;
    std::optional<Level::Pass> _passTuning;  // the chosen level's numbers for the pass it is played on
    Engine::Container* _container = nullptr;
    Engine::Ref<GameController> _gameController;  // held, not used
    Engine::Ref<EventUIDispatcher> _dispatcher;
    Engine::Ref<LevelInfo> _currentLevel;
    Engine::RoutineHandle _levelLoadingRoutine;
    Engine::Subscription _levelLoadedSub;
    bool _isFirstLevel = true;
    bool _registered = false;
};

}  // namespace Game
