#pragma once
// The hint at a match's start ("HOLD LEFT OR RIGHT TO STEER"): shown with
// its animation at every start, hidden with its animation once the player
// holds the pointer down while it is fully shown.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Input;
class UIView;
}  // namespace Engine

namespace Game {

class GameController;

class UITutorAndRun : public Engine::Component {
    WY_COMPONENT(UITutorAndRun)
public:
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<GameController> _gameController;
    Engine::Input* _input = nullptr;  // the frame's pointer (none in some headless worlds)
    Engine::Ref<Engine::UIView> _view;  // on its own entity
    Engine::Subscription _startedSub;
};

}  // namespace Game
