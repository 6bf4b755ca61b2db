#pragma once
// The ad network the game ships with until a real one is plugged in: it
// speaks the SDK's operations and really shows an ad, a full-screen view over
// the game with "AD", the placement and a countdown. An interstitial's close
// button appears after a few seconds (closing before the end skips it); a
// rewarded video's only at the end (closing then finishes it). Readiness,
// display times and a failure rate are settings, so tests and scripts can
// make an ad not ready or failing. The countdown runs on real time.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/services/AdNetworkSdk.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Label;
class UIView;
}  // namespace Engine

namespace Game {

class StandInAdNetwork : public Engine::Component, public AdNetworkSdk {
    WY_COMPONENT(StandInAdNetwork)

public:
    void Initialize(const std::string& gameId, bool testMode) override;
    void AddListener(AdNetworkListener& listener) override;
    void RemoveListener(AdNetworkListener& listener) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;

    /// What the view writes under "AD" for the ad being shown (the game's own placement).
    void SetCaption(std::string caption) { _caption = std::move(caption); }
    /// The close button, as the player taps it.
    void Close();

    bool IsShowing() const { return !_showing.empty(); }
    bool CanClose() const;
    float Remaining() const;  // s of the countdown
    bool IsInitialized() const { return _initialized; }
    bool IsTestMode() const { return _testMode; }
    void SetReady(bool ready) { _ready = ready; }
    void SetFailureRate(float rate) { _failureRate = rate; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Update() override;

private:
    bool IsRewarded(const std::string& placement) const { return placement == _rewardedPlacement; }
    float Duration() const;
    void Finish(AdShowResult result);
    void Refresh();
    template <class F>
    void Notify(F&& f) {
        for (AdNetworkListener* l : std::vector<AdNetworkListener*>(_listeners)) f(*l);
    }

    bool _ready = true;
    float _interstitialSeconds = 5;  // s
    float _rewardedSeconds = 8;      // s
    float _closeAfter = 2.5f;        // s before an interstitial can be closed
    float _failureRate = 0;          // 0..1: the share of shown ads that fail while playing
    float _failAfter = 0.5f;         // s into a failing ad
    std::vector<std::string> _placements{"video", "revardedVideo"};
    std::string _rewardedPlacement = "revardedVideo";
    Engine::Ref<Engine::UIView> _view;
    Engine::Ref<Engine::Label> _captionLabel;
    Engine::Ref<Engine::Label> _countdownLabel;
    Engine::Ref<Engine::Button> _closeButton;

    std::string _gameId;  // a secret of the game's account: never logged
    bool _testMode = false;
    bool _initialized = false;
    std::vector<AdNetworkListener*> _listeners;
    std::string _showing;  // the SDK placement on screen, "" when none
    std::string _caption;
    float _elapsed = 0;    // s of real time since the ad appeared
    bool _started = false;
    bool _failing = false;
    Engine::Subscription _closeSub;
    Engine::Subscription _requestsSub;
};

}  // namespace Game
