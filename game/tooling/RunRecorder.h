#pragma once
// Writes down a run as a scenario script that plays it again: every pointer
// press, move (while held) and release and every key as the input applies it,
// and the UI events, clicks and breaks a script applied, each at the game time
// it happened. The autopilot needs nothing written: it is deterministic from
// the seed, so the script just says "autopilot": true.
//   RunRecorder rec(scene, input, seed, autopilot);
//   ... run ...
//   rec.Save("run.json", scene.GetTime().NowPrecise(), &error);
#include "game/tooling/Scenario.h"

#include <string>

namespace Engine {
class Input;
struct InputEvent;
class Scene;
}  // namespace Engine

namespace Game {

class RunRecorder {
public:
    RunRecorder(Engine::Scene& scene, Engine::Input& input, long long seed, bool autopilot, float maxMatchSeconds);
    /// Who played on the autopilot, when not the autopilot itself: a replay plays with the same hands.
    void SetPlayer(const std::string& model) { _script.player = model == "expert" ? "" : model; }
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// A script step that is not input (UI event, click, break) applied at `at` s.
    void Note(const ScenarioStep& step, double at);
    /// The script of the run so far, ending at `endAt` s.
    Scenario Recorded(double endAt) const;
    /// Writes it (creating the folder); false with a reason when it cannot.
    bool Save(const std::string& file, double endAt, std::string* error) const;

private:
    void OnInput(const Engine::InputEvent& e);

    Engine::Scene& _scene;
    Engine::Input& _input;
    Scenario _script;
    bool _pointerHeld = false;
    bool _keysHeld[static_cast<size_t>(Engine::Key::Count)] = {};
};

}  // namespace Game
