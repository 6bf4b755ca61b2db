#pragma once
// The countdown ring of time-limited offers: a radial fill that empties over
// _timerDuration seconds of real time (it runs while the game is paused) while
// the ring pulses towards a colour that drifts from _startBeamColor to
// _finishBeamColor. At the end it calls the caller's callback, then hides its
// own view. StopTimer ends it early with neither.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>

namespace Engine {
class TweenSystem;
class UIImage;
class UIView;
}  // namespace Engine

namespace Game {

class UICircleTimer : public Engine::Component {
    WY_COMPONENT(UICircleTimer)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnDestroy() override;

    /// Starts the count; `onTimerEnd` may be empty. Stop a running timer before starting it again.
    void StartTimer(std::function<void()> onTimerEnd);
    void StopTimer();
    /// StartTimer without a callback (a debug button).
    void DebugStartTimer() { StartTimer({}); }
    bool IsRunning() const { return _running; }
    /// For screens built in code.
    void SetRing(Engine::UIImage& ring);
    const Engine::Rgba& SecondBeamColor() const { return _secondBeamColor; }

private:
    void Pulse();

    Engine::Ref<Engine::UIImage> _timerImage;  // the ring (radial fill)
    float _timerDuration = 10;                 // s of real time
    Engine::Rgba _startBeamColor{1, 1, 1, 1};
    Engine::Rgba _finishBeamColor{1, 0, 0, 1};
    Engine::Rgba _allTimeColor{1, 1, 1, 1};
    float _beamFrequency = 1;                  // pulses per second
    Engine::Ref<Engine::UIView> _uiView;       // its own
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Rgba _secondBeamColor{1, 1, 1, 1};
    bool _running = false;
};

}  // namespace Game
