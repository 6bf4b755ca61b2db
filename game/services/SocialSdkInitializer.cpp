/*
 * Brings the social SDK up when the component awakes, or only reports the activation if an earlier
 * start succeeded. The work continues in two callbacks handed to the SDK, one for the outcome and
 * one that stops and restarts the game clock.
 */
#include "game/services/SocialSdkInitializer.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "game/services/SocialSdk.h"
#include "libs/extensions/SceneLoads.h"

namespace Game {

void SocialSdkInitializer::Visit(Engine::SettingsVisitor& v) { v.Field("_isDebugEnabled", _isDebugEnabled); }

void SocialSdkInitializer::Info(const std::string& message) const {
    if (_isDebugEnabled) LogInfo(message);
}

void SocialSdkInitializer::Awake() {
    Velmor::Extensions::SceneLoads::Keep(GetEntity());
    if (SocialSdk::IsInitialized()) {
        Info("Inited. Just activate app");
        SocialSdk::ActivateApp();
        return;
    }
    Info("Not inited. Try to init");
    // The SDK keeps the visibility callback, which may then outlive this component. Both lambdas
    // therefore hold a Ref and test what Get returns before using it.
    Engine::Ref<SocialSdkInitializer> self(this);
    SocialSdk::Init(
        [self] {
            SocialSdkInitializer* me = self.Get();
            if (!SocialSdk::IsInitialized()) {
                if (me) me->LogError("Failed to initialize the social network SDK");
                return;
            }
            if (me) me->Info("Init successful");
            SocialSdk::ActivateApp();
        },
        [self](bool gameShown) {
            if (SocialSdkInitializer* me = self.Get()) me->GetScene().GetTime().SetTimeScale(gameShown ? 1.0f : 0.0f);
        });
}

}  // namespace Game
