#pragma once
// The pause panel of a match: the back keys (Escape, the phone's back key),
// the HUD's pause button and the window losing focus open it; the game clock
// and the sound stand still while it is up. RESUME goes on, SETTINGS opens the
// settings panel over it, GIVE UP asks first and then leaves the match as the
// HUD's "Exit" does (the player's car is crushed, the death screen follows).
// The back keys while it is up close what is on top: the settings, the
// question, else the pause itself. Hidden at creation; a match that ends while
// it is up (the menu, a loss) takes it away and lets the clock go.
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class UIView;
}

namespace Game {

class EventUIDispatcher;
class GameController;
class GameFreeze;

class UIPauseMenu : public Engine::Component {
    WY_COMPONENT(UIPauseMenu)

public:
    /// Pauses a running match; false when there is none or it is paused already.
    bool Pause();
    /// The HUD's pause button.
    void OnPauseClick() { Pause(); }
    void Resume();
    bool IsPaused() const { return _paused; }
    /// The back keys in a match: pause, or close what the pause shows on top; false out of a match.
    bool OnBack();
    void OpenSettings();
    void AskGiveUp();
    void CancelGiveUp();
    bool IsAskingGiveUp() const;
    /// Leaves the match: the clock goes on and "Exit" crushes the player's car.
    void GiveUp();

    Engine::Event<> Paused;
    Engine::Event<> Resumed;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;

private:
    void Close();

    Engine::Ref<Engine::UIView> _view;            // the panel (its own entity's unless set)
    Engine::Ref<Engine::UIView> _giveUpPrompt;    // "GIVE UP?" with YES and NO
    std::string _exitEvent = "Exit";              // what giving up sends
    Engine::Ref<GameController> _gameController;
    Engine::Ref<EventUIDispatcher> _dispatcher;
    GameFreeze* _freeze = nullptr;
    bool _paused = false;
    std::vector<Engine::Subscription> _subs;
};

}  // namespace Game
