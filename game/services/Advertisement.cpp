/*
 * Routes ad requests to the adapter registered for the current network and reports their progress
 * as activities and analytics. Awake fills the network-to-adapter map, so a request made before it
 * finds no adapter. A request that is not bypassed is noted and reported by Begin, handed to the
 * adapter with success and fail callbacks that report before calling the caller's, and closed by
 * End, which sends the availability event. The noted request is shared state: the start callback
 * reads it to tell which ad started.
 */
#include "game/services/Advertisement.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/device/NetworkReachability.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "game/services/Analytic.h"

namespace Game {
namespace {
constexpr const char* INTERSTITIAL = "interstitial";
constexpr const char* REWARDED = "rewarded";

void Call(const AdAdapter::Callback& c) {
    if (c) c();
}
}  // namespace

void Advertisement::Adapters::Visit(Engine::SettingsVisitor& v) {
    v.Field("Adapter", Adapter);
    v.Field("Type", Type);
}

void Advertisement::Visit(Engine::SettingsVisitor& v) {
    v.Field("_adapters", _adapters);
    v.Field("_currentAdvType", _currentAdvType);
    v.Field("_isAdsDisabled", _isAdsDisabled, Engine::FIELD_DEBUG);
}

// The uses below test these pointers for null: without prefs ads count as not bought, without a
// network object the connection reads as false, and without analytics no events are sent.
void Advertisement::Inject(Engine::Container& c) {
    _prefs = c.Resolve<Engine::PrefsStore>();
    _network = c.Resolve<Engine::NetworkReachability>();
    _analytic = c.Resolve<Analytic>();
}

void Advertisement::Awake() {
    Initialize();
    Load();
}

void Advertisement::Initialize() {
    // Entries with an empty adapter are skipped, and of two entries for the same network the later
    // one wins.
    for (const Adapters& a : _adapters)
        if (a.Adapter) _adsAdapters[a.Type] = a.Adapter;
    if (IsEditor()) return;
    if (AdAdapter* adapter = Current()) adapter->Initialize();
    else LogError("No adapter for the current ad network: every ad request will fail");
}

void Advertisement::Load() { _isAdsBought = _prefs && _prefs->GetInt(ADS_BOUGHT, 0) != 0; }

// Stored as 1 or 0; Load takes any nonzero value as bought.
void Advertisement::SaveAdsState() {
    if (_prefs) _prefs->SetInt(ADS_BOUGHT, _isAdsBought ? 1 : 0);
}

// Null both when no adapter is registered for the current network and when its reference reads as
// none, so callers must test the result.
AdAdapter* Advertisement::Current() const {
    auto it = _adsAdapters.find(_currentAdvType);
    return it == _adsAdapters.end() ? nullptr : it->second.Get();
}

bool Advertisement::HasConnection() const { return _network && _network->IsReachable(); }

void Advertisement::Report(const char* format, const std::string& placement, const char* event) {
    Activities.Invoke(Activity{format, placement, event});
}

// The callback may outlive this component, so it holds a Ref: once the component is gone the
// report is skipped but `then` still runs. `format` and `event` are kept as bare pointers and must
// be string literals or equally long-lived; `placement` is copied.
AdAdapter::Callback Advertisement::Reported(const char* format, const std::string& placement, const char* event,
                                            AdAdapter::Callback then) {
    Engine::Ref<Advertisement> self(this);
    return [self, format, placement, event, then] {
        if (Advertisement* a = self.Get()) a->Report(format, placement, event);
        Call(then);
    };
}

// Must run before the adapter is asked to show, because the start callback reads what is stored
// here. There is one slot, so a newer request replaces the older one's parameters.
void Advertisement::Begin(const char* format, const std::string& placement) {
    _rewardStartedParams = {format, placement};
    Report(format, placement, "requested");
}

AdAdapter::Callback Advertisement::Started() {
    Engine::Ref<Advertisement> self(this);
    return [self] {
        if (Advertisement* a = self.Get()) a->OnVideoStarted();
    };
}

bool Advertisement::NoAdapter(const AdAdapter::Callback& completion, const AdAdapter::Callback& fail) {
    // As a network with nothing ready: the caller's flow goes on through the completion.
    Call(completion);
    // `fail` is the wrapped callback, so "failed" is reported after the caller's completion has
    // run and before the caller's own fail.
    Call(fail);
    return false;
}

// `shown` is what the adapter returned when asked, not whether the ad was watched: false sends
// "not_available" and logs an error.
void Advertisement::End(const char* format, const std::string& placement, bool shown) {
    if (_analytic)
        _analytic->Send("video_ads_available", AnalyticsParams{{"ad_type", std::string(format)},
                                                               {"placement", placement},
                                                               {"result", std::string(shown ? "success" : "not_available")},
                                                               {"connection", HasConnection()}});
    if (!shown) LogError(format == std::string(INTERSTITIAL) ? "Can't show interstitial ad" : "Cant show rewarded ad");
}

void Advertisement::ShowInterstitial(AdAdapter::WatchedCallback successCallback, AdAdapter::Callback failCallback,
                                     AdAdapter::Callback completionCallback, const std::string& inGamePlacement) {
    if (_isAdsBought || IsEditor() || _isAdsDisabled) {
        Report(INTERSTITIAL, inGamePlacement, "bypassed");
        // A bypass counts as watched to the end, so the caller's flow continues at once, before
        // this call returns.
        if (successCallback) successCallback(true);
        Call(completionCallback);
        return;
    }
    Begin(INTERSTITIAL, inGamePlacement);
    // One of the two reporters runs per result, then the caller hears it: watched = false reports
    // "skipped" and calls successCallback(false). Their empty `then` is skipped by Call.
    auto success = [finished = Reported(INTERSTITIAL, inGamePlacement, "finished", nullptr),
                    skipped = Reported(INTERSTITIAL, inGamePlacement, "skipped", nullptr), successCallback](bool watched) {
        (watched ? finished : skipped)();
        if (successCallback) successCallback(watched);
    };
    auto fail = Reported(INTERSTITIAL, inGamePlacement, "failed", failCallback);
    AdAdapter* adapter = Current();
    const bool shown = adapter ? adapter->ShowInterstitial(success, fail, completionCallback, Started(), std::nullopt)
                               : NoAdapter(completionCallback, fail);
    End(INTERSTITIAL, inGamePlacement, shown);
}

void Advertisement::ShowRewardedVideo(AdAdapter::Callback successCallback, AdAdapter::Callback failCallback,
                                      AdAdapter::Callback completionCallback, const std::string& inGamePlacement) {
    // Ads switched off for good still show rewarded videos: the player asks for those.
    if (IsEditor() || _isAdsDisabled) {
        Report(REWARDED, inGamePlacement, "bypassed");
        Call(successCallback);
        Call(completionCallback);
        return;
    }
    Begin(REWARDED, inGamePlacement);
    auto success = Reported(REWARDED, inGamePlacement, "finished", successCallback);
    auto fail = Reported(REWARDED, inGamePlacement, "failed", failCallback);
    AdAdapter* adapter = Current();
    const bool shown = adapter ? adapter->ShowRewardedVideo(success, fail, completionCallback, Started(), std::nullopt)
                               : NoAdapter(completionCallback, fail);
    End(REWARDED, inGamePlacement, shown);
}

void Advertisement::OnVideoStarted() {
    // Maps the stored text back to a constant by content; anything but "interstitial" reports as
    // rewarded.
    Report(_rewardStartedParams.AdvType == INTERSTITIAL ? INTERSTITIAL : REWARDED, _rewardStartedParams.Placement,
           "started");
    if (_analytic)
        _analytic->Send("video_ads_started", AnalyticsParams{{"ad_type", _rewardStartedParams.AdvType},
                                                             {"placement", _rewardStartedParams.Placement},
                                                             {"result", std::string("start")},
                                                             {"connection", HasConnection()}});
}

void Advertisement::ShowBanner() {
    AdAdapter* adapter = Current();
    if (IsEditor() || _isAdsBought || !adapter) return;
    // The old banner is hidden through the adapter that showed it, which need not be the current
    // one.
    if (AdAdapter* shown = _currentBannerAd.Get()) shown->HideBanner();
    _currentBannerAd = adapter;
    adapter->ShowBanner(std::nullopt);
}

void Advertisement::HideBanner() {
    if (AdAdapter* shown = _currentBannerAd.Get()) shown->HideBanner();
    // Forgetting the adapter makes a second HideBanner do nothing.
    _currentBannerAd = {};
}

void Advertisement::SwitchOffAdvertisement() {
    _isAdsBought = true;
    SaveAdsState();
    // The flag alone stops later banners; one already on screen has to be hidden here.
    HideBanner();
}

// Brings no banner back by itself: that takes a new ShowBanner call.
void Advertisement::SwitchOnAdvertisement() {
    _isAdsBought = false;
    SaveAdsState();
}

void Advertisement::DeclareDebugMembers(Velmor::DebugTool::DebugMarks<Advertisement>& m) {
    m.Field("_isAdsDisabled", &Advertisement::_isAdsDisabled, Velmor::DebugTool::DTToggle("", false, true));
}

}  // namespace Game
