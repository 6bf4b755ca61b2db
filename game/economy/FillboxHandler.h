#pragma once
// Feeds the fillbox from the kills handler: every kill or assist the player
// is credited with while a match runs adds a step. Kills outside a running
// match do not count.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game {

class Fillbox;
class KillsHandler;
class GameController;

class FillboxHandler : public Engine::Component {
    WY_COMPONENT(FillboxHandler)

public:
    void OnKill();

    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Fillbox> _fillbox;
    Engine::Ref<KillsHandler> _killsHandler;
    Engine::Ref<GameController> _gameController;
    Engine::Subscription _killSub, _assistSub;
};

}  // namespace Game
