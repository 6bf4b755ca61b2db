#pragma once
// Plays a checked Scenario into the scene: at the start of every frame the
// steps that are due send their UI event (through the navigation graph, as a
// UI control does) or press and release keys and the pointer; a click presses
// the pointer on a named button and releases it in the next frame (while the
// game is paused, once the button has come up). Before a
// click it looks at the screen as the player has it: every shown button that
// lies outside the safe area (a phone's notch, corners and home bar, or off
// the screen) is one warning, once per button.
#include "engine/scene/SceneSystem.h"
#include "game/tooling/Scenario.h"

#include <functional>
#include <set>
#include <string>

namespace Engine {
class ScriptedInput;
}

namespace Game {

class ScenarioRunner : public Engine::SceneSystem {
public:
    ScenarioRunner(Scenario scenario, Engine::ScriptedInput& input) : _scenario(std::move(scenario)), _input(input) {}

    void BeginFrame(Engine::Scene& scene) override;
    /// True once the game clock reached "end_at".
    bool Finished(const Engine::Scene& scene) const;
    /// True once a step could not do what it says (a click that found no button): the run
    /// ends there and fails, as a script with an unknown step fails before it starts.
    bool Failed() const { return _failed; }
    size_t StepsDone() const { return _next; }
    const Scenario& Script() const { return _scenario; }
    /// Told each step as it is applied, with the game time (s) it was applied at.
    void OnApplied(std::function<void(const ScenarioStep&, double)> applied) { _applied = std::move(applied); }
    /// Who sends the game to the background for that many seconds of real time (the app).
    void OnBackground(std::function<void(float)> background) { _background = std::move(background); }
    /// Who hears the system's low-memory warning (the app).
    void OnLowMemory(std::function<void()> lowMemory) { _lowMemory = std::move(lowMemory); }
    /// Who hears the window lose the focus (the app).
    void OnFocusLost(std::function<void()> focusLost) { _focusLost = std::move(focusLost); }
    /// Every step has been applied (a drag to its release).
    bool StepsOver() const { return _next >= _scenario.steps.size() && !_drag.active && !_releasePointer; }
    /// No step is due at the game time `now` nor under way: with the clock standing still, none ever will be.
    bool NothingDueAt(double now) const;

private:
    static constexpr double CLICK_WAIT = 1.0;  // s of real time a click waits for its button while paused

    void Apply(Engine::Scene& scene, const ScenarioStep& step);
    /// True while a click should wait a frame longer for its button (see the .cpp).
    bool WaitsForButton(Engine::Scene& scene, const ScenarioStep& step);
    void WarnOfButtonsOutsideTheSafeArea(Engine::Scene& scene);

    Scenario _scenario;
    Engine::ScriptedInput& _input;
    size_t _next = 0;
    void MoveDrag(Engine::Scene& scene, double now);
    Engine::Vec2 AtWidth(Engine::Scene& scene, float fraction) const;

    bool _failed = false;
    bool _releasePointer = false;  // a click's press is released in the next frame
    double _clickWaitSince = -1;   // s of real time a click began to wait for its button; < 0: none
    struct Drag {
        bool active = false;
        double startedAt = 0;  // s of game time
        ScenarioStep step;
        float fromX = 0, y = 0;  // px: where the finger went down, and the height it moves along
    } _drag;
    std::function<void(const ScenarioStep&, double)> _applied;
    std::function<void(float)> _background;
    std::function<void()> _lowMemory;
    std::function<void()> _focusLost;
    std::set<std::string> _outsideWarned;  // buttons already reported outside the safe area
};

}  // namespace Game
