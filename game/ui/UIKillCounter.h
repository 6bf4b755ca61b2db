#pragma once
// The match's kills and assists together, as a number: follows the kills
// handler, and shows "0" at every start and return to the menu.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Label;
}

namespace Game {

class GameController;
class KillsHandler;

class UIKillCounter : public Engine::Component {
    WY_COMPONENT(UIKillCounter)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;

    /// For screens built in code.
    void SetLabel(Engine::Label& label);

private:
    void Show(int count);

    Engine::Ref<Engine::Label> _countLabel;
    Engine::Ref<KillsHandler> _killsHandler;
    Engine::Ref<GameController> _gameController;
    Engine::Subscription _killSub, _assistSub, _startedSub, _menuSub;
};

}  // namespace Game
