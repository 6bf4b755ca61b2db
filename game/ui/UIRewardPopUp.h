#pragma once
// The choice on the progress box's reward: drive the car just received, or not.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class UIView;
}
namespace Velmor::SkinSystem {
class SkinSystem;
}

namespace Game {

class RewardReceiverHandler;

class UIRewardPopUp : public Engine::Component {
    WY_COMPONENT(UIRewardPopUp)

public:
    void SelectReceivedSkin();
    void Show();
    void Hide();

    void Inject(Engine::Container& c) override;

private:
    Engine::Ref<Velmor::SkinSystem::SkinSystem> _skinSystem;
    Engine::Ref<RewardReceiverHandler> _rewardReceiverHandler;
};

}  // namespace Game
