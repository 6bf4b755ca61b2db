/*
 * Runs a timed offer's ring with tweens that share this component as their target, so one kill by
 * target stops them together. StartTimer resets the ring, then starts the emptying fill, the drift
 * of _secondBeamColor and the first pulse. Each finished pulse starts the next for as long as
 * _running holds. The fill tween alone decides when time is up.
 */
#include "game/ui/UICircleTimer.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"

namespace Game {

void UICircleTimer::Visit(Engine::SettingsVisitor& v) {
    v.Field("_timerImage", _timerImage);
    v.Field("_timerDuration", _timerDuration, Engine::FieldDomain::AtLeast(0));
    v.Field("_startBeamColor", _startBeamColor);
    v.Field("_finishBeamColor", _finishBeamColor);
    v.Field("_allTimeColor", _allTimeColor);
    v.Field("_beamFrequency", _beamFrequency, Engine::FieldDomain::AtLeast(0));
}

void UICircleTimer::Inject(Engine::Container& c) { _tweens = c.Resolve<Engine::TweenSystem>(); }

void UICircleTimer::SetRing(Engine::UIImage& ring) { _timerImage = &ring; }

void UICircleTimer::Start() { _uiView = GetComponent<Engine::UIView>(); }

void UICircleTimer::OnDestroy() { StopTimer(); }

// Without tweens or a ring it returns before anything starts, so onTimerEnd is then not called.
void UICircleTimer::StartTimer(std::function<void()> onTimerEnd) {
    Engine::TweenSystem* tweens = _tweens.Get();
    Engine::UIImage* ring = _timerImage.Get();
    if (!tweens || !ring) {
        LogWarning("No tweens or no ring (_timerImage): the timer cannot run");
        return;
    }
    // Looked up again here because the timer may be started before its own Start has run.
    if (!_uiView) _uiView = GetComponent<Engine::UIView>();
    // Must be set before Pulse() below, which returns at once while it is false.
    _running = true;
    ring->SetColor(_allTimeColor);
    _secondBeamColor = _startBeamColor;
    // The fill tween takes its starting value from the ring, so the ring has to be full first.
    ring->SetFillAmount(1);
    Engine::Ref<Engine::UIImage> image(ring);
    Engine::Ref<UICircleTimer> self(this);
    tweens->To<float>([image] { return image ? image->FillAmount() : 0.0f; },
                      [image](const float& f) {
                          if (image) image->SetFillAmount(f);
                      },
                      0.0f, _timerDuration)
        .SetEase(Engine::Ease::Linear)
        .SetRealTime()
        .SetTarget(this)
        .OnComplete([self, onTimerEnd = std::move(onTimerEnd)] {
            // Cleared before the callback, so the callback already sees IsRunning() false and a
            // pulse still under way is the last.
            if (self) self->_running = false;
            if (onTimerEnd) onTimerEnd();
            // Checked again because the callback may have destroyed this component.
            if (self)
                if (Engine::UIView* view = self->_uiView.Get()) view->Hide();
        });
    tweens->To<Engine::Rgba>([self] { return self ? self->_secondBeamColor : Engine::Rgba{}; },
                             [self](const Engine::Rgba& c) {
                                 if (self) self->_secondBeamColor = c;
                             },
                             _finishBeamColor, _timerDuration)
        .SetRealTime()
        .SetTarget(this);
    Pulse();
}

void UICircleTimer::Pulse() {
    Engine::TweenSystem* tweens = _tweens.Get();
    Engine::UIImage* ring = _timerImage.Get();
    // Zero frequency means no pulsing, and it must stop here because the duration below divides by
    // it: 2 gives 0.5 s, 0 would have no finite duration.
    if (!_running || !tweens || !ring || _beamFrequency <= 0) return;
    Engine::Ref<Engine::UIImage> image(ring);
    Engine::Ref<UICircleTimer> self(this);
    // Out to the drifting colour and back; each pulse reads it anew.
    tweens->To<Engine::Rgba>([image] { return image ? image->Color() : Engine::Rgba{}; },
                             [image](const Engine::Rgba& c) {
                                 if (image) image->SetColor(c);
                             },
                             _secondBeamColor, 1.0f / _beamFrequency)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetRealTime()
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->Pulse();
        });
}

void UICircleTimer::StopTimer() {
    _running = false;
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(this);
}

}  // namespace Game
