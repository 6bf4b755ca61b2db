/*
 * Turns a full progress box into a panel showing the car won. The receive event reaches OpenBox,
 * which only asks the box for its reward; the panel is filled and shown later by OnOpened, when
 * the extractor announces what came out. Both buttons then end in Leave, which hides the panel and
 * returns to the menu. Start must have run first, since it makes both connections.
 */
#include "game/ui/UIRewardExtraction.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "game/economy/Fillbox.h"
#include "game/economy/SkinReward.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/skins/CarSkin.h"
#include "game/skins/SkinLabel.h"
#include "game/ui/UIRewardPopUp.h"

#include <vector>

namespace Game {

void UIRewardExtraction::Visit(Engine::SettingsVisitor& v) {
    v.Field("_storeElementHolder", _storeElementHolder);
    v.Field("_noElementsText", _noElementsText);
    v.Field("_rewardIcon", _rewardIcon);
    v.Field("_rewardName", _rewardName);
}

void UIRewardExtraction::Inject(Engine::Container& c) {
    _extractor = c.Resolve<RewardExtractor>();
    _dispatcher = c.Resolve<EventUIDispatcher>();
    _gameController = c.Resolve<GameController>();
    _fillbox = c.Resolve<Fillbox>();
}

void UIRewardExtraction::Start() {
    _view = GetComponent<Engine::UIView>();
    // This handler holds a plain pointer to the panel, so OnDestroy has to end the subscription.
    if (RewardExtractor* extractor = _extractor.Get())
        _openedSub = extractor->Opened.Subscribe([this](const RewardList& rewards) { OnOpened(rewards); });
    else
        LogWarning("No reward extractor: the progress box's reward is never shown");
    if (EventUIDispatcher* ui = _dispatcher.Get()) {
        // The channel keeps its handlers for its whole life: never call back a dead panel.
        Engine::Ref<UIRewardExtraction> self(this);
        ui->AddHandler(RECEIVE_EVENT, [self] {
            if (self) self->OpenBox();
        });
    }
}

void UIRewardExtraction::OnDestroy() { _openedSub.Reset(); }

void UIRewardExtraction::OpenBox() {
    Fillbox* box = _fillbox.Get();
    if (!box) return LogWarning("No progress box to open");
    // Only a full box opens: a second tap finds it emptied and draws nothing more.
    if (!box->IsFull()) return LogWarning("The progress box is not full: nothing to receive");
    // Nothing is shown from here: the panel appears through the extractor's Opened event.
    box->ReceiveReward();
}

void UIRewardExtraction::OnOpened(const RewardList& rewards) {
    // Clears what an earlier opening left: the message is hidden and the holder's children are
    // destroyed. The loop walks a copy of the child list, so destroying a child can't disturb the
    // iteration.
    if (Engine::Entity* text = _noElementsText.Get()) text->SetActive(false);
    if (Engine::Entity* holder = _storeElementHolder.Get())
        for (Engine::Entity* child : std::vector<Engine::Entity*>(holder->Children())) GetScene().Destroy(*child);
    std::shared_ptr<CarSkin> car;
    // Stops at the first skin that is a car; the assignment inside the condition leaves car null
    // after each miss. With a reward that is no skin, then a skin that is no car, then two cars,
    // the first of the two cars is taken.
    for (const auto& reward : rewards)
        if (auto skin = std::dynamic_pointer_cast<SkinReward>(reward); skin && (car = std::dynamic_pointer_cast<CarSkin>(skin->Skin))) break;
    if (Engine::UIImage* icon = _rewardIcon.Get()) {
        // Without a car the icon is switched off and the name emptied, so nothing from an earlier
        // reward stays visible.
        icon->GetEntity().SetActive(car != nullptr);
        if (car) icon->SetSprite(car->Icon());
    }
    if (Engine::Label* name = _rewardName.Get()) {
        name->SetText(car ? SkinLabel(*car) : std::string());
    }
    // Nothing came out (no locked car matched): say so rather than show an empty panel.
    if (!car)
        if (Engine::Entity* text = _noElementsText.Get()) text->SetActive(true);
    // Shown even when no car came out, so that the message can be read.
    if (Engine::UIView* view = _view.Get()) view->Show(false);
    // The choice to drive it comes with the car (none when nothing came out).
    if (auto* popUp = GetEntity().GetComponentInChildren<UIRewardPopUp>(true); popUp && car) popUp->Show();
}

// Does the same as CONTINUE here; choosing the car in the garage is done by
// UIRewardPopUp::SelectReceivedSkin.
void UIRewardExtraction::OnUseClick() { Leave(); }

void UIRewardExtraction::OnContinueClick() { Leave(); }

void UIRewardExtraction::Leave() {
    if (Engine::UIView* view = _view.Get()) view->Hide(false);
    if (GameController* game = _gameController.Get()) game->ReturnToMenu();
}

}  // namespace Game
