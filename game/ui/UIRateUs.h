#pragma once
// The rating prompt: shown after a completed level from level 30 on until the
// player has rated. Whole stars only; a rating at or above the border sends
// the player to the app's page in the store through the link service.
// Closing it without rating hides the settings' rate-us entry from the next
// launch on, and the prompt may come back after later levels.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class DeviceInfo;
class Links;
class PrefsStore;
class Slider;
class UIView;
}  // namespace Engine

namespace Game {

class LevelSystem;

class UIRateUs : public Engine::Component {
    WY_COMPONENT(UIRateUs)

public:
    static constexpr const char* POSITIVE_RATED_ID = "positive_rated";
    static constexpr const char* RATED_ID = "rated";
    // The app's page in each store: the application identifier (or the iOS
    // app id) follows the pattern.
    static constexpr const char* ANDROID_RATING_URL = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* IOS_RATING_URL = "https://apps.apple.com/us/app/apple-store/";

    /// The store link for a platform: Android and the desktops get the web
    /// store page, iOS its own (empty without an app id), others none.
    static std::string StoreUrlFor(const std::string& platform, const std::string& applicationId,
                                   const std::string& iosAppId);

    void Show();
    void Hide();
    void TryShow();
    void TryTransferToStore();

    bool IsPositiveRated() const { return _isPositiveRated; }
    bool IsRated() const { return _isRated; }
    const std::string& StoreUrl() const { return _storeUrl; }
    bool IsShown() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;

private:
    void Reset();
    void OnRateChanged(float value);

    std::string _iOSAppID;
    int _positiveEstimateBorder = 4;
    int _estimateOnOpen = 4;
    int _showAt = 30;
    Engine::Ref<Engine::UIView> _rateUsView;
    Engine::Ref<Engine::Slider> _rateSlider;
    std::string _storeUrl;
    bool _isPositiveRated = false;
    bool _isRated = false;
    bool _snapping = false;

    Engine::Ref<LevelSystem> _levelSystem;
    Engine::PrefsStore* _prefs = nullptr;
    Engine::Links* _links = nullptr;
    const Engine::DeviceInfo* _device = nullptr;
    Engine::Subscription _sliderSub;
};

}  // namespace Game
