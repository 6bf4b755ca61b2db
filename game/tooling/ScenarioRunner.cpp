#include "game/tooling/ScenarioRunner.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/UiAudit.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/InterstitialController.h"

namespace Game {

// Steps fire on the first frame whose clock reaches them (within float noise of 1/60 s sums).
constexpr double EPSILON = 1e-4;  // s

void ScenarioRunner::WarnOfButtonsOutsideTheSafeArea(Engine::Scene& scene) {
    auto* ui = Engine::UiSystem::Of(scene);
    if (!ui) return;
    ui->Layout();
    Engine::UiAuditRules rules;
    rules.minTextInches = 0;  // text size depends on the screen's density, which a run does not know
    rules.skippedRoots = {"DebugPanel"};  // the developer's tool, not the player's screens
    for (const Engine::UiAuditFinding& f : Engine::UiAudit::Check(*ui, rules))
        if (_outsideWarned.insert(f.element).second) Engine::Log::Warning("ScenarioRunner", f.ToString());
}

void ScenarioRunner::BeginFrame(Engine::Scene& scene) {
    if (_failed) return;
    const double now = scene.GetTime().NowPrecise();
    if (_releasePointer) {
        _releasePointer = false;
        _input.PointerUp();
        return;  // the frame sees the click's release alone, before the next step
    }
    if (_drag.active) {
        MoveDrag(scene, now);
        if (_drag.active) return;  // the later steps wait for the finger to lift
    }
    while (_next < _scenario.steps.size() && _scenario.steps[_next].at <= now + EPSILON) {
        const ScenarioStep& step = _scenario.steps[_next];
        // A UI event sent while the main scene is still loading waits for its UI, as a
        // player's tap would wait for the button to appear; the later steps wait behind it.
        // A click waits the same way, and for the frame after the last click's release.
        const bool needsUi = step.kind == ScenarioStep::Kind::Send || step.kind == ScenarioStep::Kind::Click;
        if (needsUi && !Engine::NavigationGraphController::Of(scene) &&
            !scene.GetContainer().Resolve<EventUIDispatcher>())
            return;
        if (step.kind == ScenarioStep::Kind::Click && WaitsForButton(scene, step)) return;
        Apply(scene, step);
        if (_failed) return;
        if (_applied) _applied(step, now);
        ++_next;
        if (_releasePointer || _drag.active) return;
        const bool key = (step.kind == ScenarioStep::Kind::Press || step.kind == ScenarioStep::Kind::Release) && !step.pointer;
        if (key) return;  // the frame sees the key before the next step
    }
}

bool ScenarioRunner::WaitsForButton(Engine::Scene& scene, const ScenarioStep& step) {
    // While the game clock stands still (the pause) no later step can come by game time: a
    // click waits, in real time, for its button to come up (a panel still fading in), up to a
    // second, and only then is it a missing button.
    const Engine::Time& time = scene.GetTime();
    auto* ui = Engine::UiSystem::Of(scene);
    if (time.TimeScale() > 0 || !ui || ui->TapPointOf(step.event)) {
        _clickWaitSince = -1;
        return false;
    }
    if (_clickWaitSince < 0) _clickWaitSince = time.RealNowPrecise();
    if (time.RealNowPrecise() - _clickWaitSince < CLICK_WAIT) return true;
    _clickWaitSince = -1;
    return false;
}

bool ScenarioRunner::NothingDueAt(double now) const {
    if (_drag.active || _releasePointer || _clickWaitSince >= 0) return false;
    return _next >= _scenario.steps.size() || _scenario.steps[_next].at > now + EPSILON;
}

bool ScenarioRunner::Finished(const Engine::Scene& scene) const {
    return scene.GetTime().NowPrecise() + EPSILON >= _scenario.endAt;
}

Engine::Vec2 ScenarioRunner::AtWidth(Engine::Scene& scene, float fraction) const {
    const auto* input = scene.GetContainer().Resolve<Engine::Input>();
    const float w = input ? static_cast<float>(input->ScreenWidth()) : 0.0f;
    const float h = input ? static_cast<float>(input->ScreenHeight()) : 0.0f;
    return {fraction * w, h * 0.5f};
}

void ScenarioRunner::MoveDrag(Engine::Scene& scene, double now) {
    const ScenarioStep& step = _drag.step;
    const double t = (now - _drag.startedAt) / static_cast<double>(step.seconds);
    const float along = static_cast<float>(t < 1 ? t : 1);
    const float toX = AtWidth(scene, step.dragTo).x;
    const Engine::Vec2 at{_drag.fromX + (toX - _drag.fromX) * along, _drag.y};
    // The release comes with the last frame's movement, as a finger lifting mid-swipe.
    if (t + EPSILON >= 1) {
        _input.PointerUp(at);
        _drag.active = false;
    } else {
        _input.PointerMove(at);
    }
}

void ScenarioRunner::Apply(Engine::Scene& scene, const ScenarioStep& step) {
    switch (step.kind) {
        case ScenarioStep::Kind::Send:
            if (auto* graph = Engine::NavigationGraphController::Of(scene)) graph->SendEvent(step.event);
            else if (auto* ui = scene.GetContainer().Resolve<EventUIDispatcher>()) ui->OnEventCame(step.event);
            else Engine::Log::Warning("ScenarioRunner", "No UI to send \"" + step.event + "\" to");
            break;
        case ScenarioStep::Kind::Press:
            if (step.pointer && step.widthFraction >= 0) {
                const auto* input = scene.GetContainer().Resolve<Engine::Input>();
                const float w = input ? static_cast<float>(input->ScreenWidth()) : 0.0f;
                const float h = input ? static_cast<float>(input->ScreenHeight()) : 0.0f;
                _input.PointerDown({step.widthFraction * w, h * 0.5f});
            } else if (step.pointer) {
                _input.PointerDown(step.position);
            } else {
                _input.KeyDown(step.key);
            }
            break;
        case ScenarioStep::Kind::Click: {
            auto* ui = Engine::UiSystem::Of(scene);
            std::optional<Engine::Vec2> at = ui ? ui->TapPointOf(step.event) : std::nullopt;
            WarnOfButtonsOutsideTheSafeArea(scene);
            if (!at) {
                Engine::Log::Error("ScenarioRunner", step.where + "/click: no shown, interactable button named \"" +
                                                         step.event + "\" to click: the script stops here");
                _failed = true;
                break;
            }
            _input.PointerDown(*at);
            _releasePointer = true;
            break;
        }
        case ScenarioStep::Kind::Break:
            if (auto* pacing = scene.GetContainer().Resolve<InterstitialController>())
                pacing->ShowInterstitialAndMake(nullptr, step.event);
            else Engine::Log::Warning("ScenarioRunner", "No interstitial pacing for the break \"" + step.event + "\"");
            break;
        case ScenarioStep::Kind::Release:
            if (step.pointer && step.hasPosition) _input.PointerUp(step.position);
            else if (step.pointer) _input.PointerUp();
            else _input.KeyUp(step.key);
            break;
        case ScenarioStep::Kind::Move: _input.PointerMove(step.position); break;
        case ScenarioStep::Kind::Background:
            if (_background) _background(step.seconds);
            else Engine::Log::Warning("ScenarioRunner", "No app to send to the background");
            break;
        case ScenarioStep::Kind::LowMemory:
            if (_lowMemory) _lowMemory();
            else Engine::Log::Warning("ScenarioRunner", "No app to warn of low memory");
            break;
        case ScenarioStep::Kind::FocusLost:
            if (_focusLost) _focusLost();
            else Engine::Log::Warning("ScenarioRunner", "No window to take the focus from");
            break;
        case ScenarioStep::Kind::Drag: {
            std::optional<Engine::Vec2> from = AtWidth(scene, step.widthFraction);
            if (!step.event.empty()) {
                auto* ui = Engine::UiSystem::Of(scene);
                from = ui ? ui->TapPointOf(step.event) : std::nullopt;
                if (!from) {
                    Engine::Log::Error("ScenarioRunner", step.where + "/drag: no shown, interactable button named \"" +
                                                             step.event + "\" to drag from: the script stops here");
                    _failed = true;
                    break;
                }
            }
            _input.PointerDown(*from);
            _drag = {true, scene.GetTime().NowPrecise(), step, from->x, from->y};
            break;
        }
    }
}

}  // namespace Game
