/*
 * Runs the rating prompt from a slider and two stored flags. Awake loads the flags, and Start
 * works out the store link and puts the slider at its opening value. TryShow then gates the prompt
 * by level and by the rated flag, and TryTransferToStore records the answer and may open the
 * store. The rated flag stops TryShow, while the positive flag is what the settings panel reads to
 * drop its own entry.
 */
#include "game/ui/UIRateUs.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Links.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIView.h"
#include "game/flow/LevelSystem.h"
#include "libs/extensions/PrefsExtensions.h"

#include <cmath>

namespace Game {

using Velmor::Extensions::PrefsExtensions;

void UIRateUs::Visit(Engine::SettingsVisitor& v) {
    v.Field("_iOSAppID", _iOSAppID);
    v.Field("_positiveEstimateBorder", _positiveEstimateBorder);
    v.Field("_estimateOnOpen", _estimateOnOpen);
    v.Field("_showAt", _showAt);
    v.Field("_rateUsView", _rateUsView);
}

void UIRateUs::Inject(Engine::Container& c) {
    _levelSystem = c.Resolve<LevelSystem>();
    _prefs = c.Resolve<Engine::PrefsStore>();
    _links = c.Resolve<Engine::Links>();
    _device = c.Resolve<Engine::DeviceInfo>();
}

std::string UIRateUs::StoreUrlFor(const std::string& platform, const std::string& applicationId,
                                  const std::string& iosAppId) {
    // With the id "123" the result is the iOS pattern followed by "123?mt=8".
    if (platform == "iOS") return iosAppId.empty() ? "" : IOS_RATING_URL + iosAppId + "?mt=8";
    const bool webStore = platform == "Android" || platform == "Linux" || platform == "Windows" || platform == "Mac OS X";
    if (!webStore || applicationId.empty()) return "";
    return ANDROID_RATING_URL + applicationId;
}

void UIRateUs::Awake() {
    if (!_rateUsView) _rateUsView = GetComponent<Engine::UIView>();
    if (!_rateSlider) _rateSlider = GetEntity().GetComponentInChildren<Engine::Slider>(true);
    // Without a preference store both flags start false, so the player counts as not having rated.
    _isPositiveRated = _prefs && PrefsExtensions::GetBool(*_prefs, POSITIVE_RATED_ID, false);
    _isRated = _prefs && PrefsExtensions::GetBool(*_prefs, RATED_ID, false);
}

void UIRateUs::Start() {
    const std::string platform = _device ? _device->Platform() : "";
    if (platform == "iOS" && _iOSAppID.empty()) LogWarning("Please set iOSAppID variable");
    // Kept for TryTransferToStore; an unknown platform or a missing id leaves it empty.
    _storeUrl = StoreUrlFor(platform, _device ? _device->ApplicationId() : "", _iOSAppID);
    if (Engine::Slider* slider = _rateSlider.Get())
        _sliderSub = slider->ValueChanged().Subscribe([this](float v) { OnRateChanged(v); });
    Reset();
}

void UIRateUs::Reset() {
    if (Engine::Slider* slider = _rateSlider.Get()) {
        slider->SetInteractable(true);
        slider->SetValue(static_cast<float>(_estimateOnOpen));
    }
}

void UIRateUs::OnRateChanged(float value) {
    // Setting the slider from its own change handler can raise the change again; the flag makes
    // that inner call return at once.
    if (_snapping) return;
    _snapping = true;  // whole stars: 3.2 reads as 4
    if (Engine::Slider* slider = _rateSlider.Get()) slider->SetValue(std::ceil(value));
    _snapping = false;
}

bool UIRateUs::IsShown() const {
    const Engine::UIView* view = _rateUsView.Get();
    // A view still on its way in already counts as shown.
    return view && view->IsShownOrShowing();
}

void UIRateUs::Show() {
    if (Engine::UIView* view = _rateUsView.Get()) view->Show();
}

void UIRateUs::TryShow() {
    // The border level is included: with _showAt at 30, level 29 stays quiet and level 30 shows
    // the prompt. Show itself makes no such check, so the settings entry can open the prompt at
    // any level.
    if (_levelSystem && _levelSystem->LevelNum() >= _showAt && !_isRated) Show();
}

void UIRateUs::TryTransferToStore() {
    // Set before the rating is looked at, so a low one also ends the automatic prompts.
    _isRated = true;
    if (_prefs) PrefsExtensions::SetBool(*_prefs, RATED_ID, true);
    const Engine::Slider* slider = _rateSlider.Get();
    // With the border at 4, a 3 is only recorded as rated, while a 4 or 5 goes on to the store.
    // The positive flag is set only when there is a store link.
    if (slider && slider->Value() >= static_cast<float>(_positiveEstimateBorder)) {
        if (_storeUrl.empty()) {
            LogWarning("Unable to open URL, invalid OS");
        } else {
            _isPositiveRated = true;
            if (_prefs) PrefsExtensions::SetBool(*_prefs, POSITIVE_RATED_ID, true);
            if (_links) _links->Open(_storeUrl);
            else LogError("No link service: the store page cannot be opened");
        }
    }
    if (Engine::UIView* view = _rateUsView.Get()) view->Hide();
}

void UIRateUs::Hide() {
    if (Engine::UIView* view = _rateUsView.Get()) view->Hide();
    // The rated flag stays as it was, which is why TryShow can still bring the prompt back.
    _isPositiveRated = true;
    if (_prefs) PrefsExtensions::SetBool(*_prefs, POSITIVE_RATED_ID, true);
}

}  // namespace Game
