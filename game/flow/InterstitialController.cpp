/*
 * Puts a break between levels through three tests in turn: level number, count of breaks,
 * cooldown. A break that fails one runs the caller's follow-up at once; one that passes hands it
 * to the advertisement service. ShowInterstitialAndMake and TrackRewarded share the timestamp the
 * cooldown is measured from.
 */
#include "game/flow/InterstitialController.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "game/flow/LevelSystem.h"
#include "game/services/Advertisement.h"

namespace Game {

void InterstitialController::Visit(Engine::SettingsVisitor& v) {
    v.Field("_startShowingAfterLevel", _startShowingAfterLevel, Engine::FieldDomain::AtLeast(0));
    v.Field("_showAfterClicks", _showAfterClicks, Engine::FieldDomain::AtLeast(0));
    v.Field("_cooldownAfterShowingAnyAd", _cooldownAfterShowingAnyAd, Engine::FieldDomain::AtLeast(0));
}

void InterstitialController::Inject(Engine::Container& c) {
    _levelSystem = c.Resolve<LevelSystem>();
    _advertisement = c.Resolve<Advertisement>();
}

void InterstitialController::ShowInterstitialAndMake(std::function<void()> act, const std::string& placement) {
    _placement = placement;
    const int levelNum = _levelSystem ? _levelSystem->LevelNum() : 0;
    // With the default of 3, counts 0 to 3 each fail and add one, so four breaks go by without an
    // ad and the fifth, at 4, goes on. Breaks in the early levels are counted too.
    if (levelNum < _startShowingAfterLevel || _count <= _showAfterClicks) {
        ++_count;
        Decided.Invoke({placement, levelNum < _startShowingAfterLevel ? "early" : "counting", _count});
        if (act) act();
        return;
    }
    const float now = GetTime().Now();
    // The timestamp starts at 0, so by default the first 30 s of game time count as a cooldown;
    // the count is kept for the next break.
    if (now - _lastTimestamp < _cooldownAfterShowingAnyAd) {
        Decided.Invoke({placement, "cooldown", _count});
        if (act) act();
        return;
    }
    _lastTimestamp = now;
    _count = 0;
    Decided.Invoke({placement, "show", _count});
    Advertisement* ads = _advertisement.Get();
    if (!ads) {
        LogError("No advertisement service: the break goes on without an ad");
        if (act) act();
        return;
    }
    Engine::Ref<InterstitialController> self(this);
    ads->ShowInterstitial(
        [self](bool watched) {
            if (InterstitialController* c = self.Get()) c->OnSuccess(watched);
        },
        nullptr, std::move(act), placement);
}

void InterstitialController::TrackRewarded() { _lastTimestamp = GetTime().Now(); }

void InterstitialController::OnSuccess(bool) {}

}  // namespace Game
