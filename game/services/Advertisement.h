#pragma once
// The game's one way to ads: interstitials between levels and rewarded videos
// that grant a reward, served by the adapter of the current network. Ads
// switched off for good ("adsBought") bypass interstitials only; the debug
// switch bypasses both kinds. Every request that is not bypassed reports
// "video_ads_available", every start "video_ads_started".
#include "engine/events/Event.h"
#include "libs/debugtool/DebugMarks.h"
#include "engine/scene/Ref.h"
#include "game/services/AdAdapter.h"
#include "game/services/AdvType.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class PrefsStore;
class NetworkReachability;
}  // namespace Engine

namespace Game {

class Analytic;

class Advertisement : public Engine::Component {
    WY_COMPONENT(Advertisement)

public:
    static constexpr const char* ADS_BOUGHT = "adsBought";

    struct Adapters {
        Engine::Ref<AdAdapter> Adapter;
        AdvType Type = AdvType::AdNetwork;
        void Visit(Engine::SettingsVisitor& v);
    };
    struct RewardStarted {
        std::string AdvType;    // "interstitial" or "rewarded"
        std::string Placement;  // the caller's
    };
    /// What happened to a request: "requested", "started", "finished", "skipped", "failed", "bypassed".
    struct Activity {
        std::string format;  // "interstitial" or "rewarded"
        std::string placement;
        std::string event;
    };

    /// An adapter for a network, for scenes built in code (content lists them in _adapters); before Awake.
    void AddAdapter(AdAdapter& adapter, AdvType type = AdvType::AdNetwork) { _adapters.push_back({&adapter, type}); }

    void ShowInterstitial(AdAdapter::WatchedCallback successCallback, AdAdapter::Callback failCallback,
                          AdAdapter::Callback completionCallback, const std::string& inGamePlacement);
    void ShowRewardedVideo(AdAdapter::Callback successCallback, AdAdapter::Callback failCallback,
                           AdAdapter::Callback completionCallback, const std::string& inGamePlacement);
    void ShowBanner();
    void HideBanner();
    void SwitchOffAdvertisement();
    void SwitchOnAdvertisement();

    bool IsAdvertisementEnabled() const { return !_isAdsBought; }
    /// Inside an editor of the engine; this engine has none.
    bool IsEditor() const { return false; }
    bool IsAdsDisabled() const { return _isAdsDisabled; }
    void SetAdsDisabled(bool disabled) { _isAdsDisabled = disabled; }

    /// Every request's life, for the trace.
    Engine::Event<const Activity&> Activities;

    void Visit(Engine::SettingsVisitor& v) override;
    /// The ads' switch on the debug panel's bar, off when the tool starts.
    static void DeclareDebugMembers(Velmor::DebugTool::DebugMarks<Advertisement>& m);
    void Inject(Engine::Container& c) override;
    void Awake() override;

private:
    void Initialize();
    void Load();
    void SaveAdsState();
    AdAdapter* Current() const;
    bool HasConnection() const;
    void Report(const char* format, const std::string& placement, const char* event);
    void OnVideoStarted();
    void Begin(const char* format, const std::string& placement);
    void End(const char* format, const std::string& placement, bool shown);
    /// `then`, after the request's activity is reported (while this manager lives).
    AdAdapter::Callback Reported(const char* format, const std::string& placement, const char* event,
                                 AdAdapter::Callback then);
    AdAdapter::Callback Started();
    static bool NoAdapter(const AdAdapter::Callback& completion, const AdAdapter::Callback& fail);

    std::vector<Adapters> _adapters;
    AdvType _currentAdvType = AdvType::AdNetwork;
    bool _isAdsBought = false;
    bool _isAdsDisabled = false;
    Engine::Ref<AdAdapter> _currentBannerAd;
    std::map<AdvType, Engine::Ref<AdAdapter>> _adsAdapters;
    RewardStarted _rewardStartedParams;

    Engine::PrefsStore* _prefs = nullptr;
    Engine::NetworkReachability* _network = nullptr;
    Analytic* _analytic = nullptr;  // the run's, kept alive by its container
};

}  // namespace Game
