/*
 * Fills the death screen from the match report, the kills handler and the progress box, and passes
 * the player's choice on to the game controller and the UI events. HandleViewShow refreshes
 * everything on each show, while a report recorded during the time the component is enabled
 * refreshes only the report's labels. Most collaborators are optional: a missing label, button or
 * service skips its own part and the rest is still filled.
 */
#include "game/ui/UIDeathView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/ui/Label.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/UIView.h"
#include "game/economy/Fillbox.h"
#include "game/economy/HorizontalFillbox.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/score/KillsHandler.h"
#include "game/ui/MatchReport.h"
#include "game/ui/UICircleTimer.h"
#include "game/ui/UIShakingElement.h"
#include "libs/skinsystem/SkinSystem.h"

#include <string>

namespace Game {

void UIDeathView::Visit(Engine::SettingsVisitor& v) {
    v.Field("_titleLabel", _titleLabel);
    v.Field("_causeLabel", _causeLabel);
    v.Field("_killCountLabel", _killCountLabel);
    v.Field("_killCountCaption", _killCountCaption);
    v.Field("_killsLabel", _killsLabel);
    v.Field("_assistsLabel", _assistsLabel);
    v.Field("_horizontalFillbox", _horizontalFillbox);
    v.Field("_continueButton", _continueButton);
    v.Field("_receiveButton", _receiveButton);
    v.Field("_shackingChest", _shackingChest);
    v.Field("_secondChanceTimer", _secondChanceTimer);
}

void UIDeathView::Inject(Engine::Container& c) {
    // A report already set is kept; if none is resolved either, Report() searches the parents.
    if (!_report) _report = c.Resolve<MatchReport>();
    _fillbox = c.Resolve<Fillbox>();
    _killsHandler = c.Resolve<KillsHandler>();
    _skinSystem = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    _gameController = c.Resolve<GameController>();
    _dispatcher = c.Resolve<EventUIDispatcher>();
}

MatchReport* UIDeathView::Report() {
    if (!_report) _report = GetEntity().GetComponentInParent<MatchReport>();
    return _report.Get();
}

// Subscribes first and then updates once, so a report recorded before this moment is shown too.
void UIDeathView::OnEnable() {
    // The report may come in after the screen began to show: the cause line follows it.
    if (MatchReport* report = Report()) _recordedSub = report->Recorded.Subscribe([this] { UpdateReport(); });
    else LogWarning("No match report above the death screen: it tells no cause");
    UpdateReport();
}

void UIDeathView::OnDisable() { _recordedSub = {}; }

void UIDeathView::HandleViewShow() {
    UpdateReport();
    UpdateText();
    UpdateFillbox();
    HandleButtons();
    HandleVisualFx();
    OfferSecondChance();
}

bool UIDeathView::CanReceive() const {
    const Fillbox* box = _fillbox.Get();
    return box && box->IsFull() && _skinSystem && _skinSystem->IsNewContentAvailable();
}

// With no report it returns early and leaves every label here as it was.
void UIDeathView::UpdateReport() {
    MatchReport* report = Report();
    if (!report) return;
    if (Engine::Label* l = _titleLabel.Get()) l->SetText(report->Title());
    if (Engine::Label* l = _causeLabel.Get()) l->SetText(report->Detail());
    // The kills handler counts the match just ended, won or lost; the report only knows deaths.
    const KillsHandler* kills = _killsHandler.Get();
    if (Engine::Label* l = _killsLabel.Get()) l->SetText(std::to_string(kills ? kills->KillsAmount : report->Kills()));
    if (Engine::Label* l = _assistsLabel.Get()) l->SetText(std::to_string(kills ? kills->AssistAmount : report->Assists()));
}

// Kills and assists count alike: one of each gives 2 and "CARS SMASHED". Only a total of exactly 1
// takes the singular, so 0 is plural as well.
void UIDeathView::UpdateText() {
    int count = 0;
    if (const KillsHandler* kills = _killsHandler.Get()) count = kills->KillsAmount + kills->AssistAmount;
    else if (MatchReport* report = Report()) count = report->Kills() + report->Assists();
    if (Engine::Label* l = _killCountLabel.Get()) l->SetText(std::to_string(count));
    if (Engine::Label* l = _killCountCaption.Get()) l->SetText(count == 1 ? "CAR SMASHED" : "CARS SMASHED");
}

void UIDeathView::UpdateFillbox() {
    if (HorizontalFillbox* bar = _horizontalFillbox.Get(); bar && _fillbox) bar->SetNormalizedProgress(_fillbox->Progress(), true);
}

void UIDeathView::HandleButtons() {
    // Evaluated once for both buttons, so exactly one of the two is active.
    const bool receive = CanReceive();
    if (Engine::Entity* e = _receiveButton.Get()) e->SetActive(receive);
    if (Engine::Entity* e = _continueButton.Get()) e->SetActive(!receive);
}

void UIDeathView::HandleVisualFx() {
    UIShakingElement* chest = _shackingChest.Get();
    if (!chest) return;
    // Done on every show, whether or not the box is full, so that the effect starts from a reset
    // chest.
    chest->Reset(false);
    if (_fillbox && _fillbox->IsFull()) chest->DoEffect();
}

// Restarts the offer on each show. The timer must be stopped before it is started again, and its
// view shown again because the previous countdown hid it on running out. The empty callback means
// that expiry does nothing beyond hiding the offer.
void UIDeathView::OfferSecondChance() {
    UICircleTimer* timer = _secondChanceTimer.Get();
    if (!timer) return;
    timer->StopTimer();
    if (auto* view = timer->GetComponent<Engine::UIView>()) view->ShowInstantly();
    timer->StartTimer({});
}

void UIDeathView::LeaveMatch() {
    if (GameController* game = _gameController.Get()) game->MoveToMenu();
    else LogWarning("No game controller: the match is not told the player left");
}

// Without a game controller it returns before touching the timer or the screens, so the countdown
// goes on and the player stays here.
void UIDeathView::TakeSecondChance() {
    GameController* game = _gameController.Get();
    if (!game) {
        LogWarning("No game controller: no second chance");
        return;
    }
    // Stopped before the match restarts, so the countdown can't run out and hide its view later.
    if (UICircleTimer* timer = _secondChanceTimer.Get()) timer->StopTimer();
    // The screens are told first, then the game controller restarts the match.
    if (EventUIDispatcher* ui = _dispatcher.Get()) ui->Raise("second-chance");
    game->RaiseSecondChance();
}

void UIDeathView::Receive() {
    EventUIDispatcher* ui = _dispatcher.Get();
    const Engine::NavigationGraphController* graph = Engine::NavigationGraphController::Of(GetScene());
    // Asks the graph whether the event leads anywhere from the active node before raising it.
    // Raising it without such a route would leave the player on this screen, so that case goes to
    // the menu instead.
    if (ui && graph && graph->Graph().Next(graph->ActiveNode(), RECEIVE_EVENT)) {
        ui->Raise(RECEIVE_EVENT);
        return;
    }
    LogInfo("No reward panels to open: back to the menu, the full box waits for the next death screen");
    if (GameController* game = _gameController.Get()) game->ReturnToMenu();
    else LogWarning("No game controller: the match is not told the player left");
}

}  // namespace Game
