#pragma once
// The game's composition root: registers every type content may name, makes
// the scene with its systems and services (store, physics, renderer, input,
// audio, tweens, UI, analytics), binds them in the scene's container, starts
// in the loading scene and runs the frame loop until the run is over.
//
//   Game::GameOptions o; o.headless = true; o.contentDir = ...; o.dataDir = ...;
//   return Game::GameApp(o).Run();
//
// Headless runs use the null renderer (an off-screen GL one when a screenshot
// is asked for), scripted input and the virtual clock at 1/60 s a frame.
#include "game/app/GameOptions.h"

#include <memory>
#include <vector>

namespace Engine {
class Scene;
}

namespace Game {

class GameApp {
public:
    static constexpr const char* LOADING_SCENE = "scenes/loading.json";
    static constexpr const char* PROJECT_INSTALLER = "project_installer.json";
    static constexpr float FRAME = 1.0f / 60.0f;  // s, a headless frame
    static constexpr const char* LOCK_FILE = "wreckyard.lock";  // in the data folder, held while the game runs
    /// Exit codes of Run beyond 1 (a bad script, content or data folder) and 2 (no display for a window).
    static constexpr int EXIT_FOLDER_IN_USE = 4;  // another Wreckyard holds the data folder
    static constexpr int EXIT_NEWER_SAVE = 5;     // the store was written by a newer Wreckyard

    explicit GameApp(GameOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Runs the game; the process exit code: 0 done, 1 bad script, content or
    /// data folder, 2 no display for a window, EXIT_FOLDER_IN_USE, EXIT_NEWER_SAVE.
    int Run();

    /// The scene while Run is running or after it (tests).
    Engine::Scene* GetScene() const;
    int MatchesFinished() const;
    /// The mixed sound of the run (mono, -1..1) when it was captured; nullptr otherwise.
    const std::vector<float>* CapturedAudio() const;

private:
    struct Parts;
    int Setup();
    /// False when the main scene never arrived.
    bool Loop();
    void BindPerfSources();
    /// The fullscreen switch of the settings and the keys: the window's, kept in the store.
    void BindFullscreen();
    /// The render quality of the run: --quality, else the stored choice, else measured (a window only).
    void ApplyQuality();
    /// Feeds the measuring of a first launch with a frame's time; stores the level it settles on.
    void PickQuality(float frameMs);
    /// A phone app leaving the screen: the game clock and real time stand still
    /// (the offers' rings and the ads wait) and the sound pauses (for
    /// `realSeconds` of the device's time in a script; < 0 until the system
    /// brings it back); coming back resumes them.
    void EnterBackground(float realSeconds);
    /// The system is low on memory: drops what is rebuilt on demand (the pool's
    /// idle objects, parsed templates nobody holds, sound buffers not playing).
    void DropCaches();
    void EnterForeground();
    /// The window lost the focus or was minimised: a running match pauses.
    void LoseFocus();
    void BuildDebugPanel();
    /// The autopilot watches an ad to its end: it closes it once it may.
    static void CloseAdWhenItMay(Parts& p, Engine::Scene& scene);
    static bool AdOnScreen(Parts& p, Engine::Scene& scene);
    /// Writes the run's script to DATA_DIR/replays/last.json and to --record; false when
    /// --record could not be written (the run did not do what was asked).
    bool SaveRecording();
    /// The debug panel's "Save replay": the run so far, to DATA_DIR/replays/replay-FRAME.json.
    void SaveReplay();

    GameOptions _options;
    std::unique_ptr<Parts> _parts;
};

}  // namespace Game
