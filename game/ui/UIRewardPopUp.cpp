/*
 * Selects the car just received in the garage and shows or hides the view on its own entity.
 */
#include "game/ui/UIRewardPopUp.h"

#include "engine/di/Container.h"
#include "engine/ui/UIView.h"
#include "game/economy/RewardReceiverHandler.h"
#include "libs/skinsystem/SkinSystem.h"

namespace Game {

void UIRewardPopUp::Inject(Engine::Container& c) {
    // Resolved by name, so the selection goes to the skin system registered as "Garage".
    _skinSystem = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    _rewardReceiverHandler = c.Resolve<RewardReceiverHandler>();
}

void UIRewardPopUp::SelectReceivedSkin() {
    RewardReceiverHandler* rewards = _rewardReceiverHandler.Get();
    Velmor::SkinSystem::SkinSystem* garage = _skinSystem.Get();
    // The skin is read from the reward handler at the time of the call, so a reward must have been
    // received before this does anything but warn.
    if (!rewards || !garage || !rewards->ReceivedSkin()) return LogWarning("No car received: nothing to select");
    garage->SelectSkin(rewards->ReceivedSkin());
}

void UIRewardPopUp::Show() {
    if (auto* view = GetComponent<Engine::UIView>()) view->Show(false);
}

void UIRewardPopUp::Hide() {
    if (auto* view = GetComponent<Engine::UIView>()) view->Hide(false);
}

}  // namespace Game
