#pragma once
// The adapter of the ad network SDK: keeps the callbacks of the last request
// of each kind and turns the SDK's reports into them. The game identifiers
// are settings of the scene and are never written to the log.
#include "game/services/AdAdapter.h"
#include "game/services/AdNetworkSdk.h"

namespace Game {

class AdNetworkAdapter : public AdAdapter, public AdNetworkListener {
    WY_COMPONENT(AdNetworkAdapter)

public:
    bool ShowInterstitial(WatchedCallback success, Callback fail, Callback completion, Callback rewardStarted,
                          std::optional<std::string> segment) override;
    bool ShowRewardedVideo(Callback success, Callback fail, Callback completion, Callback rewardStarted,
                           std::optional<std::string> segment) override;
    bool ShowBanner(std::optional<std::string> segment) override;
    bool HideBanner() override;
    void Initialize() override;

    void OnAdReady(const std::string& placement) override;
    void OnAdError(const std::string& message) override;
    void OnAdStart(const std::string& placement) override;
    void OnAdFinish(const std::string& placement, AdShowResult result) override;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnDestroy() override;

    /// The SDK it drives (the container's, unless set here first).
    void SetSdk(AdNetworkSdk* sdk) { _sdk = sdk; }
    const std::string& InterstitialPlacement() const { return _interstitialPlacement; }
    const std::string& RewardedVideoPlacement() const { return _rewardedVideoPlacement; }

private:
    void Info(const std::string& message) const;
    bool ShowPlacement(const std::string& placement, const char* kind, Callback completion, Callback fail);

    std::string _iosKey;
    std::string _androidKey;
    bool _isTestMode = true;
    bool _isDebugEnabled = false;
    std::string _rewardedVideoPlacement = "revardedVideo";
    std::string _interstitialPlacement = "video";

    AdNetworkSdk* _sdk = nullptr;
    bool _listening = false;
    Callback _successRewarded, _failRewarded, _completeRewarded;
    WatchedCallback _successIntersitital;
    Callback _failIntersitital, _completeIntersitital;
    Callback _rewardStartedCallback;
};

}  // namespace Game
