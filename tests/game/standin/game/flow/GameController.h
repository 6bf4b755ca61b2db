/*
 * Holds whether a game is running and announces changes. The flag is set before the event goes
 * out, so handlers already see the new state.
 */
#pragma once
// Stand-in: see tests/game/standin/README.md.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Game {

class GameController : public Engine::Component {
    WY_COMPONENT(GameController)

public:
    Engine::Event<> Started;
    Engine::Event<> Stopped;
    Engine::Event<> MovedToMenu;
    bool IsGameStarted() const { return _isGameStarted; }
    void StartGame() {
        _isGameStarted = true;
        Started.Invoke();
    }
    void StopGame() {
        _isGameStarted = false;
        Stopped.Invoke();
    }
    void MoveToMenu() {
        // A running game raises Stopped before MovedToMenu; otherwise only MovedToMenu is raised.
        if (_isGameStarted) StopGame();
        MovedToMenu.Invoke();
    }

private:
    bool _isGameStarted = false;
};

}  // namespace Game
