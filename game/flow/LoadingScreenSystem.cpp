/*
 * Runs the loading scene as one coroutine: Start launches it, and it waits, requests the main
 * scene's template, polls once a frame, builds the scene and then removes its own. The bar follows
 * these steps. A failure at any step is logged and ends the routine with the loading screen still
 * up.
 */
#include "game/flow/LoadingScreenSystem.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/math/Math.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UIView.h"
#include "game/flow/AsyncTemplateLoad.h"
#include "libs/extensions/SceneLoads.h"

namespace Game {
namespace {
// A local static is built on first use, so the version can be set at any point of start-up. All
// instances share it.
std::string& Version() {
    static std::string version = "0.0.0";
    return version;
}
}  // namespace

void LoadingScreenSystem::SetApplicationVersion(std::string version) { Version() = std::move(version); }
const std::string& LoadingScreenSystem::ApplicationVersion() { return Version(); }

void LoadingScreenSystem::Visit(Engine::SettingsVisitor& v) {
    v.Field("_loadingScreen", _loadingScreen);
    v.Field("_sceneToLoad", _sceneToLoad);
    v.Field("_bar", _bar);
    v.Field("_versionText", _versionText);
    v.Field("_versionPrefix", _versionPrefix);
}

// The label is written once, so SetApplicationVersion has to be called before this.
void LoadingScreenSystem::Awake() {
    if (Engine::Label* label = _versionText.Get()) label->SetText(_versionPrefix + ApplicationVersion());
}

void LoadingScreenSystem::Start() {
    StartRoutine(Loading(_sceneToLoad.Path()));
    SetBar(0);
}

void LoadingScreenSystem::SetBar(float value) {
    if (Engine::ProgressBar* bar = _bar.Get()) bar->SetValue(value);
}

// The path is taken by value so that the coroutine owns a copy while it is suspended.
Engine::Routine LoadingScreenSystem::Loading(std::string scenePath) {
    co_await Engine::WaitSeconds{START_DELAY};
    Engine::ContentLibrary* library = GetScene().Content();
    AsyncTemplateLoad load(scenePath);
    if (!library || !load.Request(*library)) {
        LogError("No scene to load: set _sceneToLoad to the main scene template");
        co_return;
    }
    SetBar(0);
    bool activationAllowed = false;
    while (true) {
        co_await Engine::NextFrame{};
        // The flag was set in an earlier pass, so the bar has been at its held value for a frame
        // before the build starts.
        if (activationAllowed) {
            auto tpl = load.Result();
            if (!tpl || !ActivateScene(*tpl)) {
                load.Errors().LogAll(TypeName());
                LogError("Main scene '" + scenePath + "' not loaded!");
                co_return;
            }
            SetBar(1);
            DisableLoadingScreen();
            co_return;
        }
        // Parsing has no partial progress: 0 until parsed, then held until the scene is built.
        const float progress = load.IsDone() ? PROGRESS_HELD : 0.0f;
        // The held 0.9 gives 0.9 / 1.5 = 0.6 on the bar; only a finished build sets 1.
        SetBar(Engine::Math::Clamp(progress / PROGRESS_TO_BAR, 0, 1));
        // Exact comparison works because progress was assigned from this same constant.
        if (progress == PROGRESS_HELD) activationAllowed = true;
    }
}

// Relies on Loading having checked that the scene has a content library.
bool LoadingScreenSystem::ActivateScene(const Engine::Template& tpl) {
    Engine::ContentErrors errors;
    Engine::Entity* root = GetScene().Content()->Instantiate(tpl, GetScene(), nullptr, errors);
    if (!root) {
        errors.LogAll(TypeName());
        return false;
    }
    _loadedScene = root;
    return true;
}

void LoadingScreenSystem::DisableLoadingScreen() {
    if (Engine::UIView* view = _loadingScreen.Get()) view->HideAnimated();
    // The main scene was built without a parent, so it is not under the root found here. Unloading
    // comes last because this component sits under that root.
    Engine::Entity* sceneRoot = &GetEntity();
    while (sceneRoot->Parent()) sceneRoot = sceneRoot->Parent();
    Velmor::Extensions::SceneLoads::Unload(*sceneRoot);
}

}  // namespace Game
