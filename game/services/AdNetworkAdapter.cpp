/*
 * Joins the game's callback-style ad requests to an SDK that answers through a listener.
 * Initialize registers this object with the SDK and starts it; a show request stores its callbacks
 * and goes through ShowPlacement, which either hands the placement to the SDK or answers at once
 * that nothing is ready. The outcome of a shown ad arrives in OnAdFinish, which picks the stored
 * callbacks by placement name. OnDestroy ends the listening.
 */
#include "game/services/AdNetworkAdapter.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"

namespace Game {

void AdNetworkAdapter::Visit(Engine::SettingsVisitor& v) {
    v.Field("_iosKey", _iosKey);
    v.Field("_androidKey", _androidKey);
    v.Field("_isTestMode", _isTestMode);
    v.Field("_isDebugEnabled", _isDebugEnabled);
    v.Field("_rewardedVideoPlacement", _rewardedVideoPlacement);
    v.Field("_interstitialPlacement", _interstitialPlacement);
}

void AdNetworkAdapter::Inject(Engine::Container& c) {
    if (!_sdk) _sdk = c.Resolve<AdNetworkSdk>();
}

void AdNetworkAdapter::OnDestroy() {
    // The SDK was given a reference to this object, so it has to be taken back before the object
    // goes. The flag limits this to a registration that was really made.
    if (_sdk && _listening) _sdk->RemoveListener(*this);
    _listening = false;
}

void AdNetworkAdapter::Info(const std::string& message) const {
    if (_isDebugEnabled) LogInfo(message);
}

void AdNetworkAdapter::Initialize() {
    Info("Initialized");
    if (!_sdk) {
        LogError("No ad network to initialise: no ad will be shown");
        return;
    }
    // Listening starts before the SDK does, so reports made during its start are heard. The flag
    // keeps a second Initialize from adding the listener twice.
    if (!_listening) _sdk->AddListener(*this);
    _listening = true;
    _sdk->Initialize(_androidKey, _isTestMode);
}

bool AdNetworkAdapter::ShowInterstitial(WatchedCallback success, Callback fail, Callback completion,
                                        Callback rewardStarted, std::optional<std::string>) {
    // The callbacks are stored before the SDK is asked to show, because its reports are answered
    // from these fields. They replace those of the previous interstitial request.
    _successIntersitital = std::move(success);
    _failIntersitital = std::move(fail);
    _completeIntersitital = std::move(completion);
    _rewardStartedCallback = std::move(rewardStarted);
    return ShowPlacement(_interstitialPlacement, "Interstitial", _completeIntersitital, _failIntersitital);
}

bool AdNetworkAdapter::ShowRewardedVideo(Callback success, Callback fail, Callback completion, Callback rewardStarted,
                                         std::optional<std::string>) {
    _successRewarded = std::move(success);
    _failRewarded = std::move(fail);
    _completeRewarded = std::move(completion);
    _rewardStartedCallback = std::move(rewardStarted);
    return ShowPlacement(_rewardedVideoPlacement, "Rewarded", _completeRewarded, _failRewarded);
}

// True means only that the SDK took the request. On false, completion and then fail have already
// run when this returns.
bool AdNetworkAdapter::ShowPlacement(const std::string& placement, const char* kind, Callback completion, Callback fail) {
    if (_sdk && _sdk->IsReady(placement)) {
        _sdk->Show(placement);
        Info(std::string(kind) + " is ready");
        return true;
    }
    Info(std::string(kind) + " is not ready");
    // Copies (taken by value): a callback may start the next request, which replaces the stored ones.
    Call(completion);
    Call(fail);
    return false;
}

bool AdNetworkAdapter::ShowBanner(std::optional<std::string>) {
    Info("Banner not defined");
    return false;
}

bool AdNetworkAdapter::HideBanner() {
    Info("Banner not defined");
    return false;
}

void AdNetworkAdapter::OnAdReady(const std::string& placement) { Info("OnAdReady" + placement); }

void AdNetworkAdapter::OnAdError(const std::string& message) { LogError("OnAdError " + message); }

void AdNetworkAdapter::OnAdStart(const std::string&) {
    Info("OnAdStart");
    // Both kinds of ad share this one callback, so a start goes to whichever request came last.
    Callback started = _rewardStartedCallback;
    Call(started);
}

void AdNetworkAdapter::OnAdFinish(const std::string& placement, AdShowResult result) {
    Info("OnAdFinish");
    if (placement == _interstitialPlacement) {
        // Copied first, so that a success callback that requests another interstitial cannot
        // change which completion runs below.
        WatchedCallback success = _successIntersitital;
        Callback fail = _failIntersitital, complete = _completeIntersitital;
        if (result == AdShowResult::Failed) Call(fail);
        else if (success) success(result == AdShowResult::Finished);
        Call(complete);
    } else if (placement == _rewardedVideoPlacement) {
        Callback success = _successRewarded, fail = _failRewarded, complete = _completeRewarded;
        Call(result == AdShowResult::Failed ? fail : success);
        Call(complete);
    }
}

}  // namespace Game
