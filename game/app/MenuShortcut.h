#pragma once
// The device's back key during a match: back to the menu (the match is
// reported as lost), then "ToMenu" so that the level and the cars go; out of
// a match, on a screen whose navigation node names its way on ("back": the
// death screen's CONTINUE, the won level's NEXT), that button when it is
// shown, and nothing while it is not (a choice still open, an ad); elsewhere
// "back-clicked": one screen back along the navigation graph; on the menu,
// the exit prompt (back again closes it); an open settings panel closes first.
#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Input;
}

namespace Game {

class GameController;
class EventUIDispatcher;

class MenuShortcut : public Engine::Component {
    WY_COMPONENT(MenuShortcut)

public:
    static constexpr Engine::Key BACK_KEY = Engine::Key::Backspace;

    void Inject(Engine::Container& c) override;
    void Update() override;

private:
    Engine::Input* _input = nullptr;
    Engine::Ref<GameController> _gameController;
    Engine::Ref<EventUIDispatcher> _dispatcher;
};

}  // namespace Game
