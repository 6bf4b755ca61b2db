/*
 * Records a run as a scenario script that can be replayed. Input arrives through the observer set
 * in the constructor, and Note adds the few step kinds that do not come through the input. Both
 * append to one script, stamped with game time, so the steps stay in the order they were reported.
 * Recorded and Save only add the end time to a copy, so recording can go on afterwards.
 */
#include "game/tooling/RunRecorder.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <fstream>

namespace Game {

RunRecorder::RunRecorder(Engine::Scene& scene, Engine::Input& input, long long seed, bool autopilot, float maxMatchSeconds)
    : _scene(scene), _input(input) {
    _script.seed = seed;
    _script.autopilot = autopilot;
    _script.maxMatchSeconds = maxMatchSeconds;
    _input.SetObserver([this](const Engine::InputEvent& e) { OnInput(e); });
}

// The observer holds `this`, so it must be gone before the recorder is.
RunRecorder::~RunRecorder() { _input.SetObserver({}); }

void RunRecorder::Note(const ScenarioStep& step, double at) {
    if (step.kind != ScenarioStep::Kind::Send && step.kind != ScenarioStep::Kind::Click &&
        step.kind != ScenarioStep::Kind::Break && step.kind != ScenarioStep::Kind::FocusLost)
        return;  // input steps come back through the input as it applies them
    ScenarioStep s = step;
    // The step's own time is replaced by the time it was carried out.
    s.at = static_cast<float>(at);
    _script.steps.push_back(std::move(s));
}

void RunRecorder::OnInput(const Engine::InputEvent& e) {
    using Type = Engine::InputEvent::Type;
    ScenarioStep s;
    s.at = static_cast<float>(_scene.GetTime().NowPrecise());
    s.position = e.position;
    // Builds a release at the event's time for something still held. A pointer release takes its
    // place from the input's current pointer position, not from the event.
    auto release = [&](bool pointer, Engine::Key key) {
        ScenarioStep r = s;
        r.kind = ScenarioStep::Kind::Release;
        r.pointer = pointer;
        r.key = key;
        r.hasPosition = pointer;
        if (pointer) r.position = _input.PointerPosition();
        _script.steps.push_back(r);
    };
    switch (e.type) {
        case Type::PointerDown:
            s.kind = ScenarioStep::Kind::Press;
            s.pointer = true;
            _pointerHeld = true;
            break;
        case Type::PointerMove: {
            if (!_pointerHeld) return;  // hovering steers nothing
            s.kind = ScenarioStep::Kind::Move;
            s.pointer = true;
            // Only where the pointer ends up in a frame counts.
            auto& steps = _script.steps;
            // Three moves stamped with the same time leave one step with the last position. A
            // press or release between them keeps them apart, since only the latest step is
            // compared.
            if (!steps.empty() && steps.back().kind == ScenarioStep::Kind::Move && steps.back().at == s.at) {
                steps.back().position = s.position;
                return;
            }
            break;
        }
        case Type::PointerUp:
            s.kind = ScenarioStep::Kind::Release;
            s.pointer = true;
            s.hasPosition = true;
            _pointerHeld = false;
            break;
        case Type::KeyDown:
        case Type::KeyUp:
            // Neither value is a real key; Count would also index past the keys that _keysHeld is
            // meant for.
            if (e.key == Engine::Key::Unknown || e.key == Engine::Key::Count) return;
            s.kind = e.type == Type::KeyDown ? ScenarioStep::Kind::Press : ScenarioStep::Kind::Release;
            s.key = e.key;
            _keysHeld[static_cast<size_t>(e.key)] = e.type == Type::KeyDown;
            break;
        // One event becomes several steps: two held keys and a held pointer give three releases
        // with the same time. The held flags are then cleared, so a repeated event adds nothing.
        case Type::ReleaseAll:
            // The window lost focus: everything held comes up.
            for (size_t k = 1; k < std::size(_keysHeld); ++k)
                if (_keysHeld[k]) release(false, static_cast<Engine::Key>(k));
            if (_pointerHeld) release(true, Engine::Key::Unknown);
            std::fill(std::begin(_keysHeld), std::end(_keysHeld), false);
            _pointerHeld = false;
            return;
        case Type::ScreenResized: return;  // a replay runs at its own frame size
    }
    _script.steps.push_back(std::move(s));
}

Scenario RunRecorder::Recorded(double endAt) const {
    Scenario s = _script;
    s.endAt = static_cast<float>(endAt);
    return s;
}

bool RunRecorder::Save(const std::string& file, double endAt, std::string* error) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(file);  // into a folder that is there: none is made
    // Written beside and moved over, so a crash never leaves half a script.
    const fs::path temp = path.string() + ".part";
    {
        // Truncating replaces a partial file left by an earlier save.
        std::ofstream out(temp, std::ios::trunc);
        out << Recorded(endAt).ToJson();
        // The flush brings out write errors still hidden in the buffer, such as a full disk,
        // before the old script is replaced.
        if (!out.flush()) {
            if (error) *error = "cannot write '" + temp.string() + "'";
            return false;
        }
    }
    // The block above has closed the stream by now, so a finished file is moved. The error code
    // overload reports a failure through the return value instead of throwing.
    fs::rename(temp, path, ec);
    if (ec && error) *error = "cannot write '" + file + "': " + ec.message();
    return !ec;
}

}  // namespace Game
