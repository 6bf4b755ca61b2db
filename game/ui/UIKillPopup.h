#pragma once
// The pop-up that greets a car the player destroyed (or, with
// _isPoppingForKill off, helped to destroy): it fades in over _showDuration,
// sends a trail effect from _effectSpawnPoint flying to _effectTargetPoint
// (the kill counter), stays _hideDelay and fades out over _showDuration. A
// new kill during the sequence starts it again from a hidden pop-up.
#include "engine/content/Template.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class TweenSystem;
}  // namespace Engine

namespace Game {

class KillsHandler;

class UIKillPopup : public Engine::Component {
    WY_COMPONENT(UIKillPopup)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Stops the sequence, hides the pop-up and removes any flying effect.
    void ResetPopup();
    bool IsPoppingForKill() const { return _isPoppingForKill; }
    /// The pop-up started its sequence (the trace and tests listen).
    Engine::Event<> Popped;

private:
    void Pop();
    void LaunchEffect();

    bool _isPoppingForKill = true;  // false: pops on assists
    float _showDuration = 1;        // s, fade in and fade out
    float _hideDelay = 1;           // s fully shown
    Engine::TemplateRef _effectTemplate;  // a UITrailEffect
    Engine::Ref<Engine::RectTransform> _effectSpawnPoint;
    Engine::Ref<Engine::RectTransform> _effectTargetPoint;
    Engine::Ref<KillsHandler> _killsHandler;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;  // on its own entity
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Subscription _killSub;
};

}  // namespace Game
