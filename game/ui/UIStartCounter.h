#pragma once
// The 3-2-1 countdown at every match start and second chance: with i =
// _countdown / 4, it shows "3", then every i seconds punches the panel (to 1.1
// and back over 0.1 s each way) with "2", "1" and "SMASH EM ALL!", and hides
// the panel i × 1.5 after the last. The match already runs meanwhile. Each
// text it shows is announced (Counted), for the trace.
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Label;
class TweenSystem;
class UIView;
}  // namespace Engine

namespace Game {

class GameController;

class UIStartCounter : public Engine::Component {
    WY_COMPONENT(UIStartCounter)
public:
    static constexpr float PUNCH_SCALE = 1.1f;
    static constexpr float PUNCH_TIME = 0.1f;  // s each way
    static constexpr const char* LAST_WORDS = "SMASH EM ALL!";

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    Engine::Event<const std::string&> Counted;

    /// For screens built in code.
    void SetParts(Engine::UIView& view, Engine::Label& text);

private:
    void SetText(const std::string& text);

    float _countdown = 3;  // s, see above
    Engine::Ref<Engine::UIView> _timerView;
    Engine::Ref<Engine::Label> _text;
    Engine::Ref<GameController> _gameController;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Subscription _startedSub, _secondChanceSub;
};

}  // namespace Game
