#pragma once
// On a button: every click plays the middleware's sound group "Click" once in
// 2D at full volume.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Engine {
class AudioMiddleware;
}

namespace Velmor::Audio {

class UIPlaySoundOnButtonClick : public Engine::Component {
    WY_COMPONENT(UIPlaySoundOnButtonClick)
public:
    static constexpr std::string_view CLICK_SOUND = "Click";

    void Inject(Engine::Container& container) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Ref<Engine::AudioMiddleware> _audio;
    Engine::Subscription _clickSubscription;
};

}  // namespace Velmor::Audio
