/*
 * Links a button's click event to the audio middleware: Inject supplies the middleware, Start
 * subscribes, and OnDestroy unsubscribes. Without a middleware a click passes silently.
 */
#include "libs/audio/UIPlaySoundOnButtonClick.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"

namespace Velmor::Audio {

void UIPlaySoundOnButtonClick::Inject(Engine::Container& container) {
    if (auto* audio = container.Resolve<Engine::AudioMiddleware>()) _audio = Engine::Ref<Engine::AudioMiddleware>(audio);
}

void UIPlaySoundOnButtonClick::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) {
        LogWarning("no Button on this entity: clicks make no sound");
        return;
    }
    // The callback captures this, so the subscription is kept in a member and must be released
    // before the component goes away.
    _clickSubscription = button->Clicked().Subscribe([this] { OnClick(); });
}

void UIPlaySoundOnButtonClick::OnDestroy() { _clickSubscription.Reset(); }

void UIPlaySoundOnButtonClick::OnClick() {
    if (Engine::AudioMiddleware* audio = _audio.Get()) audio->PlayOnce(CLICK_SOUND, 1.0f);
}

}  // namespace Velmor::Audio
