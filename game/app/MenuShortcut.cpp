#include "game/app/MenuShortcut.h"

#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/ui/UIExitPrompt.h"
#include "game/ui/UIPauseMenu.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UISettings.h"

namespace Game {

void MenuShortcut::Inject(Engine::Container& c) {
    _input = c.Resolve<Engine::Input>();
    _gameController = c.Resolve<GameController>();
    _dispatcher = c.Resolve<EventUIDispatcher>();
}

void MenuShortcut::Update() {
    if (!_input || !(_input->KeyDown(BACK_KEY) || _input->KeyDown(DESKTOP_BACK_KEY))) return;
    if (_gameController && _gameController->IsGameStarted()) {
        if (auto* pause = GetScene().FindComponent<UIPauseMenu>(true)) pause->OnBack();
        else LogError("No pause panel: the back key does nothing in a match");
        return;
    }
    // The rating prompt closes first, as its close button does; then the settings panel;
    // on the menu it asks before the game quits (and closes the question again);
    if (auto* rateUs = GetScene().FindComponent<UIRateUs>(true); rateUs && rateUs->IsShown()) {
        rateUs->Hide();
        return;
    }
    if (auto* settings = GetScene().FindComponent<UISettings>(true); settings && settings->IsViewShown()) {
        settings->HideView();
        return;
    }
    if (auto* prompt = GetScene().FindComponent<UIExitPrompt>(true); prompt && prompt->OnBack()) return;
    // A screen whose node names its way on (the death screen's CONTINUE, the won level's NEXT)
    // takes it when it is shown; while it is not (an offer still to be answered, an ad) back waits.
    if (const auto* graph = Engine::NavigationGraphController::Of(GetScene()))
        if (const Engine::NavigationNode* node = graph->Graph().FindNode(graph->ActiveNode()); node && !node->back.empty()) {
            if (auto* ui = Engine::UiSystem::Of(GetScene()))
                for (const std::string& button : node->back)
                    if (ui->ClickShown(button)) return;
            return;
        }
    // elsewhere out of a match it steps back a screen, as the screens' own back buttons do
    // (the store to the garage, the garage to the menu).
    if (_dispatcher) _dispatcher->Raise("back-clicked");
}

}  // namespace Game
