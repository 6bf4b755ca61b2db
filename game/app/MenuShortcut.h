#pragma once
// The back keys (the phone's back key, Escape on a desktop). During a match
// they open the pause panel, and while it is up close what it shows on top
// (the settings, the give-up question, else the pause): nothing of a match is
// lost to a stray key. Out of a match, on a screen whose navigation node names
// its way on ("back": the death screen's CONTINUE, the won level's NEXT), that
// button when it is shown, and nothing while it is not (a choice still open, an
// ad); elsewhere "back-clicked": one screen back along the navigation graph; on
// the menu, the exit prompt (back again closes it); an open settings panel
// closes first.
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
    static constexpr Engine::Key DESKTOP_BACK_KEY = Engine::Key::Escape;

    void Inject(Engine::Container& c) override;
    void Update() override;

private:
    Engine::Input* _input = nullptr;
    Engine::Ref<GameController> _gameController;
    Engine::Ref<EventUIDispatcher> _dispatcher;
};

}  // namespace Game
