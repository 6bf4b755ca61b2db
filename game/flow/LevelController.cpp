/*
 * Carries a chosen level from its background load to a live entity in the scene and announces it.
 * LevelLoaded leads to Loading, which waits for the template, and then to CreateLevel, which swaps
 * the old level for the new one and raises "level-loaded". The pass tuning is stored when the
 * level is chosen but used only when it is created. _currentLevel is what a swap or "ToMenu"
 * destroys.
 */
#include "game/flow/LevelController.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/flow/Level.h"
#include "game/flow/LevelSystem.h"

namespace Game {

void LevelController::Visit(Engine::SettingsVisitor& v) {
    v.Field("_useOnlyDebugLevel", _useOnlyDebugLevel);
    v.Field("_debugLevel", _debugLevel);
}

void LevelController::Inject(Engine::Container& c) {
    _levelSystem = c.Resolve<LevelSystem>();
    _container = &c;
    _gameController = c.Resolve<GameController>();
    _dispatcher = c.Resolve<EventUIDispatcher>();
}

void LevelController::Awake() { _currentLevel = GetScene().FindComponent<LevelInfo>(); }

void LevelController::OnEnable() {
    if (_registered) return;
    _registered = true;
    if (LevelSystem* levels = _levelSystem.Get())
        _levelLoadedSub = levels->LevelLoaded.Subscribe([this](Level& level) { OnLevelLoaded(level); });
    if (EventUIDispatcher* dispatcher = _dispatcher.Get()) {
        Engine::Ref<LevelController> self(this);
        dispatcher->AddHandler("ToMenu", [self] {
            if (self) self->OnToMenu();
        });
    }
}

void LevelController::OnLevelLoaded(Level& level) {
    // Otherwise a debug level, or a level without passes, would take over the numbers of the one
    // chosen before.
    _passTuning.reset();
    if (_useOnlyDebugLevel) {
        StopRoutine(_levelLoadingRoutine);
        CreateLevel(_debugLevel ? _debugLevel.Get().get() : nullptr);
        return;
    }
    // The level is chosen before its number advances: the pass of the number as it is.
    if (const Level::Pass* pass = level.PassTuning(_levelSystem ? _levelSystem->PassOf(_levelSystem->LevelNum()) : 1))
        _passTuning = *pass;
    LoadLevel(level);
}

void LevelController::LoadLevel(Level& level) {
    StopRoutine(_levelLoadingRoutine);
    _levelLoadingRoutine = StartRoutine(Loading(level.LevelReference()));
}

Engine::Routine LevelController::Loading(AsyncTemplateLoad reference) {
    // A load that is stopped (a newer level was chosen) never creates its level.
    Engine::ContentLibrary* library = GetScene().Content();
    if (!reference.IsRequested() && !(library && reference.Request(*library))) {
        CreateLevel(nullptr);
        co_return;
    }
    // Waits at least one frame even for a template that is already there, so a requested level is
    // not created inside the call that chose it.
    do {
        co_await Engine::NextFrame{};
    } while (!reference.IsDone());
    if (!reference.Result()) reference.Errors().LogAll(TypeName());
    CreateLevel(reference.Result().get());
}

void LevelController::CreateLevel(const Engine::Template* tpl) {
    if (!tpl) {
        LogError("Level not loaded!");
        return;
    }
    Engine::ContentLibrary* library = GetScene().Content();
    if (!library) {
        LogError("Level not loaded! (the scene has no content library)");
        return;
    }
    Engine::ContentErrors errors;
    Engine::Entity* root = library->Instantiate(*tpl, GetScene(), nullptr, errors, _container);
    if (!root) {
        errors.LogAll(TypeName());
        LogError("Level not loaded!");
        return;
    }
    LevelInfo* info = root->GetComponent<LevelInfo>();
    if (!info) {
        LogError("Level not loaded! '" + tpl->Path() + "' has no LevelInfo at its root");
        GetScene().Destroy(*root);
        return;
    }
    // Announce calls Init and hands the level to listeners, so the numbers must be in place by
    // then.
    if (_passTuning) _passTuning->ApplyTo(*info);
    // The old level goes only now: each failure above returns early and leaves it standing.
    if (LevelInfo* previous = _currentLevel.Get()) GetScene().Destroy(previous->GetEntity());
    _currentLevel = info;
    Announce(*info);
    // This name starts the match, so it comes after the level is set up and current.
    if (_dispatcher) _dispatcher->Raise("level-loaded");
}

void LevelController::Announce(LevelInfo& level) {
    level.Init();
    LevelChanged.Invoke(level);
    if (_isFirstLevel) {
        // Cleared before the event, so a handler that sets another level does not raise it again.
        _isFirstLevel = false;
        FirstLevelLoaded.Invoke();
    }
}

// Unlike CreateLevel, this destroys no earlier level and does not raise "level-loaded", so it
// starts no match by itself.
void LevelController::SetLevel(LevelInfo& level) {
    _currentLevel = &level;
    Announce(level);
}

void LevelController::OnToMenu() {
    // A load still waiting would otherwise create its level after the player has left.
    StopRoutine(_levelLoadingRoutine);
    if (LevelInfo* level = _currentLevel.Get()) GetScene().Destroy(level->GetEntity());
    _currentLevel.Reset();
}

}  // namespace Game
