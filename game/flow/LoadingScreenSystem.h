#pragma once
// The loading scene's one job: after half a second, load the main scene in
// the background, show the progress on the bar (it stops at 0.6 until the
// main scene is built), show the version, then hide the loading screen and
// unload the loading scene (the root this component sits under).
#include "engine/content/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class UIView;
class ProgressBar;
class Label;
}  // namespace Engine

namespace Game {

class LoadingScreenSystem : public Engine::Component {
    WY_COMPONENT(LoadingScreenSystem)

public:
    static constexpr float START_DELAY = 0.5f;        // s
    static constexpr float PROGRESS_HELD = 0.9f;      // the load's progress while the scene waits to be built
    static constexpr float PROGRESS_TO_BAR = 1.5f;    // bar = progress / this

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void Start() override;

    /// The application's version shown on the label ("0.1.0").
    static void SetApplicationVersion(std::string version);
    static const std::string& ApplicationVersion();

    /// The main scene's root once built (nullptr before).
    Engine::Entity* LoadedScene() const { return _loadedScene.Get(); }

private:
    Engine::Routine Loading(std::string scenePath);
    bool ActivateScene(const Engine::Template& tpl);
    void DisableLoadingScreen();
    void SetBar(float value);

    Engine::Ref<Engine::UIView> _loadingScreen;
    Engine::TemplateRef _sceneToLoad;  // the main scene
    Engine::Ref<Engine::ProgressBar> _bar;
    Engine::Ref<Engine::Label> _versionText;
    std::string _versionPrefix = "v";
    Engine::Ref<Engine::Entity> _loadedScene;
};

}  // namespace Game
