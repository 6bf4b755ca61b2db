#pragma once
// The death screen, filled each time its view is shown (HandleViewShow, bound
// to the view's show): the headline and how the car was lost ("Smashed by the
// Racer", from the match report), the cars the player destroyed or helped to
// destroy, and the progress box's bar. When the box is full and a car is
// still to be won, RECEIVE (with the chest shaking) takes the place of
// CONTINUE; a full box shakes its chest even with every car owned. The second
// chance is offered under a countdown ring; when the ring runs out the offer
// goes.
//
// CONTINUE first ends the match as the back key does (LeaveMatch), then sends
// "ToMenu" (the button's second action, so the screens go to the menu even
// without a match). RECEIVE sends "receive-clicked", which the navigation graph takes
// to the reward panels; a graph without them goes on as CONTINUE does, and
// the full box waits for the next death screen.
//
// The kills and assists of the match just ended may also be shown apart
// (_killsLabel, _assistsLabel): the won level's screen shows its stats that way.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Label;
}
namespace Velmor::SkinSystem {
class SkinSystem;
}

namespace Game {

class EventUIDispatcher;
class Fillbox;
class GameController;
class HorizontalFillbox;
class KillsHandler;
class MatchReport;
class UICircleTimer;
class UIShakingElement;

class UIDeathView : public Engine::Component {
    WY_COMPONENT(UIDeathView)

public:
    static constexpr const char* RECEIVE_EVENT = "receive-clicked";

    /// Fills the screen: the text, the box's bar, the buttons, the chest, the offer.
    void HandleViewShow();
    /// RECEIVE instead of CONTINUE: the box is full and a car is still to be won.
    bool CanReceive() const;
    /// Tells the game controller the player is going back to the menu (a UI operation).
    void LeaveMatch();
    /// Plays the level again from a new car: "second-chance" returns to the match
    /// screen and the game controller restarts the match (a UI operation).
    void TakeSecondChance();
    /// Opens the full box's reward panels (a UI operation).
    void Receive();

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    MatchReport* Report();
    void UpdateReport();
    void UpdateText();
    void UpdateFillbox();
    void HandleButtons();
    void HandleVisualFx();
    void OfferSecondChance();

    Engine::Ref<Engine::Label> _titleLabel;
    Engine::Ref<Engine::Label> _causeLabel;
    Engine::Ref<Engine::Label> _killCountLabel;
    Engine::Ref<Engine::Label> _killCountCaption;  // "CAR SMASHED" for one, "CARS SMASHED" otherwise
    Engine::Ref<Engine::Label> _killsLabel;
    Engine::Ref<Engine::Label> _assistsLabel;
    Engine::Ref<HorizontalFillbox> _horizontalFillbox;
    Engine::Ref<Engine::Entity> _continueButton;
    Engine::Ref<Engine::Entity> _receiveButton;
    Engine::Ref<UIShakingElement> _shackingChest;
    Engine::Ref<UICircleTimer> _secondChanceTimer;  // on the offer's own view

    Engine::Ref<Fillbox> _fillbox;
    Engine::Ref<KillsHandler> _killsHandler;
    Engine::Ref<Velmor::SkinSystem::SkinSystem> _skinSystem;
    Engine::Ref<MatchReport> _report;
    Engine::Ref<GameController> _gameController;
    Engine::Ref<EventUIDispatcher> _dispatcher;
    Engine::Subscription _recordedSub;
};

}  // namespace Game
