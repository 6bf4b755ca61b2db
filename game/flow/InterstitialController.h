#pragma once
// Decides whether a natural break between levels shows an interstitial: none
// in the first levels, only after a number of breaks, and never within a
// cooldown of game time after the last ad of any kind (a watched rewarded
// video counts). The caller's follow-up runs after the ad, or at once.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>

namespace Game {

class Advertisement;
class LevelSystem;

class InterstitialController : public Engine::Component {
    WY_COMPONENT(InterstitialController)

public:
    void ShowInterstitialAndMake(std::function<void()> act, const std::string& placement);
    /// A rewarded video was watched: the cooldown starts again.
    void TrackRewarded();
    /// The interstitial's success callback; it has nothing to do.
    void OnSuccess(bool isWatched);

    /// What a break decided: "early" (before the first levels are done),
    /// "counting" (too few breaks since the last ad), "cooldown" (an ad of any
    /// kind too recently) or "show" (an interstitial is asked for).
    struct Decision {
        std::string placement;
        std::string decision;
        int count = 0;  // breaks counted after the decision
    };
    Engine::Event<const Decision&> Decided;

    int Count() const { return _count; }
    float LastTimestamp() const { return _lastTimestamp; }
    const std::string& Placement() const { return _placement; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;

private:
    int _startShowingAfterLevel = 2;
    int _showAfterClicks = 3;
    float _cooldownAfterShowingAnyAd = 30;  // s of game time

    int _count = 0;
    std::string _placement;
    float _lastTimestamp = 0;  // s of game time

    Engine::Ref<LevelSystem> _levelSystem;
    Engine::Ref<Advertisement> _advertisement;
};

}  // namespace Game
