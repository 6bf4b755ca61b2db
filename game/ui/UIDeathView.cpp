#include "game/ui/UIDeathView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/ui/Label.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/ui/MatchReport.h"

#include <string>

namespace Game {

void UIDeathView::Visit(Engine::SettingsVisitor& v) {
    v.Field("_titleLabel", _titleLabel);
    v.Field("_causeLabel", _causeLabel);
    v.Field("_killsLabel", _killsLabel);
    v.Field("_assistsLabel", _assistsLabel);
}

void UIDeathView::Inject(Engine::Container& c) {
    if (!_report) _report = c.Resolve<MatchReport>();
    _gameController = c.Resolve<GameController>();
    _dispatcher = c.Resolve<EventUIDispatcher>();
}

MatchReport* UIDeathView::Report() {
    if (!_report) _report = GetEntity().GetComponentInParent<MatchReport>();
    return _report.Get();
}

void UIDeathView::OnEnable() {
    if (MatchReport* report = Report()) _recordedSub = report->Recorded.Subscribe([this] { Refresh(); });
    else LogWarning("No match report above the death screen: it shows no result");
    Refresh();
}

void UIDeathView::OnDisable() { _recordedSub = {}; }

void UIDeathView::LeaveMatch() {
    if (GameController* game = _gameController.Get()) game->MoveToMenu();
    else LogWarning("No game controller: the match is not told the player left");
}

void UIDeathView::TakeSecondChance() {
    GameController* game = _gameController.Get();
    if (!game) {
        LogWarning("No game controller: no second chance");
        return;
    }
    if (EventUIDispatcher* ui = _dispatcher.Get()) ui->Raise("second-chance");
    game->RaiseSecondChance();
}

void UIDeathView::Refresh() {
    MatchReport* report = Report();
    if (!report) return;
    if (Engine::Label* l = _titleLabel.Get()) l->SetText(report->Title());
    if (Engine::Label* l = _causeLabel.Get()) l->SetText(report->Detail());
    if (Engine::Label* l = _killsLabel.Get()) l->SetText(std::to_string(report->Kills()));
    if (Engine::Label* l = _assistsLabel.Get()) l->SetText(std::to_string(report->Assists()));
}

}  // namespace Game
