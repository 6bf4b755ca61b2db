#pragma once
// The death screen: the headline and how the car was lost, then the match's
// kills and assists, from the match report; filled each time it is shown.
// Its MENU control first ends the match as the back key does (LeaveMatch),
// then sends "ToMenu", which clears the level and returns to the menu.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Label;
}

namespace Game {

class EventUIDispatcher;
class GameController;
class MatchReport;

class UIDeathView : public Engine::Component {
    WY_COMPONENT(UIDeathView)

public:
    void Refresh();
    /// Tells the game controller the player is going back to the menu (a UI operation).
    void LeaveMatch();
    /// Plays the level again from a new car: "second-chance" returns to the match
    /// screen and the game controller restarts the match (a UI operation).
    void TakeSecondChance();

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    MatchReport* Report();

    Engine::Ref<Engine::Label> _titleLabel;
    Engine::Ref<Engine::Label> _causeLabel;
    Engine::Ref<Engine::Label> _killsLabel;
    Engine::Ref<Engine::Label> _assistsLabel;
    Engine::Ref<MatchReport> _report;
    Engine::Ref<GameController> _gameController;
    Engine::Ref<EventUIDispatcher> _dispatcher;
    Engine::Subscription _recordedSub;
};

}  // namespace Game
