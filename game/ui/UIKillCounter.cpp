/*
 * Shows kills and assists as one number. Start subscribes to the kills handler for changes and to
 * the game controller for the moments when the display returns to zero; either may be absent, and
 * the other still works.
 */
#include "game/ui/UIKillCounter.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/ui/Label.h"
#include "game/flow/GameController.h"
#include "game/score/KillsHandler.h"

#include <string>

namespace Game {

void UIKillCounter::Visit(Engine::SettingsVisitor& v) { v.Field("_countLabel", _countLabel); }

void UIKillCounter::Inject(Engine::Container& c) {
    _killsHandler = c.Resolve<KillsHandler>();
    _gameController = c.Resolve<GameController>();
}

void UIKillCounter::SetLabel(Engine::Label& label) { _countLabel = &label; }

void UIKillCounter::Start() {
    if (KillsHandler* kills = _killsHandler.Get()) {
        // Shared by both events. It reads the handler's totals instead of adding one per event, so
        // 2 kills and 1 assist show "3" whichever came last.
        auto both = [this] {
            if (KillsHandler* k = _killsHandler.Get()) Show(k->KillsAmount + k->AssistAmount);
        };
        _killSub = kills->KilledByPlayer.Subscribe(both);
        _assistSub = kills->KillAssist.Subscribe(both);
    }
    if (GameController* game = _gameController.Get()) {
        // Writes zero directly, so the display does not depend on whether the handler has already
        // cleared its own totals.
        _startedSub = game->Started.Subscribe([this] { Show(0); });
        _menuSub = game->MovedToMenu.Subscribe([this] { Show(0); });
    }
    Show(0);
}

void UIKillCounter::Show(int count) {
    if (Engine::Label* l = _countLabel.Get()) l->SetText(std::to_string(count));
}

}  // namespace Game
