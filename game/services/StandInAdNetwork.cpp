/*
 * Plays one pretend ad at a time and reports its course to the registered listeners. Show records
 * the placement in _showing, which is non-empty exactly while an ad is up; the next Update
 * announces the start, and later ones advance the clock and the view. An ad ends through Close or
 * a simulated failure, and both go through Finish. Reaching zero on the countdown does not end an
 * ad: it stays until it is closed.
 */
#include "game/services/StandInAdNetwork.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/random/Random.h"
#include "game/services/Advertisement.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIView.h"

#include <algorithm>
#include <cmath>

namespace Game {

void StandInAdNetwork::Visit(Engine::SettingsVisitor& v) {
    v.Field("_ready", _ready, Engine::FIELD_DEBUG);
    v.Field("_interstitialSeconds", _interstitialSeconds, Engine::FieldDomain::AtLeast(0));
    v.Field("_rewardedSeconds", _rewardedSeconds, Engine::FieldDomain::AtLeast(0));
    v.Field("_closeAfter", _closeAfter, Engine::FieldDomain::AtLeast(0));
    v.Range("_failureRate", _failureRate, 0.0f, 1.0f, Engine::FIELD_DEBUG);
    v.Field("_failAfter", _failAfter, Engine::FieldDomain::AtLeast(0));
    v.Field("_placements", _placements);
    v.Field("_rewardedPlacement", _rewardedPlacement);
    v.Field("_view", _view);
    v.Field("_captionLabel", _captionLabel);
    v.Field("_countdownLabel", _countdownLabel);
    v.Field("_closeButton", _closeButton);
}

// The caption has to arrive before Show, which falls back to the SDK placement when it is empty;
// Finish clears it for the next ad.
void StandInAdNetwork::Inject(Engine::Container& c) {
    // The view names the game's own placement ("next_level"), which the network never hears of.
    if (auto* ads = c.Resolve<Advertisement>())
        _requestsSub = ads->Activities.Subscribe([this](const Advertisement::Activity& a) {
            if (a.event == "requested") _caption = a.placement;
        });
}

void StandInAdNetwork::Awake() {
    if (Engine::Button* close = _closeButton.Get()) _closeSub = close->Clicked().Subscribe([this] { Close(); });
    // An ad shown before Awake ran keeps its view.
    if (Engine::UIView* view = _view.Get(); view && !_showing.size()) view->HideInstantly();
}

void StandInAdNetwork::Initialize(const std::string& gameId, bool testMode) {
    _gameId = gameId;
    _testMode = testMode;
    _initialized = true;
    // Readiness is announced only here, so a listener must be added before this call to hear it. A
    // later SetReady changes what IsReady answers but notifies nobody.
    if (_ready)
        for (const std::string& p : _placements) Notify([&](AdNetworkListener& l) { l.OnAdReady(p); });
}

// Adding a listener twice still gives it one call per event. The list holds plain pointers and
// owns nothing, so a listener must be removed before it is destroyed.
void StandInAdNetwork::AddListener(AdNetworkListener& listener) {
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end()) _listeners.push_back(&listener);
}

void StandInAdNetwork::RemoveListener(AdNetworkListener& listener) {
    std::erase(_listeners, &listener);
}

bool StandInAdNetwork::IsReady(const std::string& placement) const {
    return _initialized && _ready && _showing.empty() &&
           std::find(_placements.begin(), _placements.end(), placement) != _placements.end();
}

// A refused request reports the error and then a Failed finish, so a caller waiting for the finish
// still gets one. It returns before touching the state, so an ad already playing goes on.
void StandInAdNetwork::Show(const std::string& placement) {
    if (!IsReady(placement)) {
        Notify([&](AdNetworkListener& l) { l.OnAdError("No ad ready for placement " + placement); });
        Notify([&](AdNetworkListener& l) { l.OnAdFinish(placement, AdShowResult::Failed); });
        return;
    }
    _showing = placement;
    _elapsed = 0;
    _started = false;
    // Whether this ad will fail is drawn once here; Update carries it out when _failAfter has
    // passed.
    _failing = _failureRate > 0 && Engine::Random::Value() < _failureRate;
    if (_caption.empty()) _caption = placement;
    if (Engine::UIView* view = _view.Get()) view->ShowInstantly();
    Refresh();
}

float StandInAdNetwork::Duration() const { return IsRewarded(_showing) ? _rewardedSeconds : _interstitialSeconds; }

float StandInAdNetwork::Remaining() const { return IsShowing() ? std::max(0.0f, Duration() - _elapsed) : 0.0f; }

bool StandInAdNetwork::CanClose() const {
    if (!IsShowing() || !_started) return false;
    // With the default settings an interstitial can be closed from 2.5 s and a rewarded video from
    // 8 s. The min keeps a _closeAfter longer than the ad from holding the button back: 10 s
    // against a 5 s ad gives 5 s.
    return IsRewarded(_showing) ? _elapsed >= Duration() : _elapsed >= std::min(_closeAfter, Duration());
}

void StandInAdNetwork::Update() {
    if (!IsShowing()) return;
    if (!_started) {
        // The ad's first frame is on screen: it has started.
        _started = true;
        // The copy keeps the name intact for the remaining listeners if one of them ends the ad,
        // since Finish clears _showing.
        const std::string placement = _showing;
        Notify([&](AdNetworkListener& l) { l.OnAdStart(placement); });
        Refresh();
        return;
    }
    // Unscaled time keeps the countdown moving while the game's time scale is 0.
    _elapsed += GetTime().UnscaledDeltaTime();
    if (_failing && _elapsed >= _failAfter) {
        Notify([](AdNetworkListener& l) { l.OnAdError("The ad could not be played"); });
        Finish(AdShowResult::Failed);
        return;
    }
    Refresh();
}

void StandInAdNetwork::Close() {
    if (!CanClose()) return;
    // An interstitial of 5 s closed at 3 s is Skipped, at 5 s or later Finished. A rewarded video
    // gets past CanClose only at its full length, so here it is always Finished.
    Finish(_elapsed >= Duration() ? AdShowResult::Finished : AdShowResult::Skipped);
}

// The state is cleared and the view hidden before the listeners hear of it, so one of them may
// call Show for the next ad from inside OnAdFinish.
void StandInAdNetwork::Finish(AdShowResult result) {
    const std::string placement = _showing;
    _showing.clear();
    _caption.clear();
    if (Engine::UIView* view = _view.Get()) view->HideInstantly();
    Notify([&](AdNetworkListener& l) { l.OnAdFinish(placement, result); });
}

void StandInAdNetwork::Refresh() {
    if (Engine::Label* caption = _captionLabel.Get()) caption->SetText(_caption);
    // Rounded up, so 4.2 s left reads "5" and the text goes blank only at zero.
    if (Engine::Label* countdown = _countdownLabel.Get())
        countdown->SetText(Remaining() > 0 ? std::to_string(static_cast<int>(std::ceil(Remaining()))) : "");
    if (Engine::Button* close = _closeButton.Get()) close->GetEntity().SetActive(CanClose());
}

}  // namespace Game
