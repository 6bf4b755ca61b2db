/*
 * Plays the reward screens by pressing their buttons by name, one small decision per look. Begin
 * resets the state for a new win, then Step is called repeatedly until it returns true. A Step
 * deals first with missing screens and the time limit, then with a showing ad, then with the
 * chests, and last with the summary and car offer. A successful press ends the look, so the
 * screens can react before the next one.
 */
#include "game/tooling/RewardScreensPilot.h"

#include "engine/random/Random.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIView.h"
#include "game/services/StandInAdNetwork.h"
#include "game/ui/UIChestElement.h"
#include "game/ui/UIChestsView.h"
#include "game/ui/UILevelCompleted.h"
#include "libs/currency/CurrencyManager.h"

#include <string_view>

namespace Game {
namespace {

// The entity shows on screen: active, and every view it sits in shown or showing.
bool OnScreen(const Engine::Entity& e) {
    if (!e.ActiveInHierarchy()) return false;
    for (const Engine::Entity* at = &e; at; at = at->Parent())
        if (const auto* view = at->GetComponent<Engine::UIView>(); view && !view->IsShownOrShowing()) return false;
    return true;
}

Engine::Button* ButtonOnScreen(Engine::Scene& scene, std::string_view name) {
    for (Engine::Button* button : scene.FindComponents<Engine::Button>())
        if (button->GetEntity().Name() == name && OnScreen(button->GetEntity())) return button;
    return nullptr;
}

// Presses the button of that name on screen; false when there is none to press.
bool Press(Engine::Scene& scene, std::string_view name) {
    Engine::Button* button = ButtonOnScreen(scene, name);
    return button && button->Click();
}

// A missing currency manager or keys currency counts as no keys.
int Keys(Engine::Scene& scene) {
    auto* currencies = scene.GetContainer().Resolve<Velmor::Currency::CurrencyManager>();
    auto* keys = currencies ? currencies->GetCurrency(UILevelCompleted::KEYS_CURRENCY_ID) : nullptr;
    return keys ? static_cast<int>(keys->Amount()) : 0;
}

}  // namespace

void RewardScreensPilot::Begin(float now) {
    _startedAt = now;
    // The first look also waits: a win at 10 s is first acted on at 10.6 s.
    _nextLookAt = now + THINK;
    _seen = _offerDecided = _extraDecided = _extraWanted = false;
}

bool RewardScreensPilot::Step(Engine::Scene& scene, float now, bool& stuck) {
    stuck = false;
    auto* screen = scene.FindComponent<UILevelCompleted>(true);
    // Tested before the ad, so an ad that never becomes closable cannot hold the run past the
    // limit.
    if (!screen || now - _startedAt >= GIVE_UP_AFTER) {
        stuck = true;
        return true;
    }
    // Ads are handled ahead of the THINK pause, so one is closed on the first step that allows it.
    if (auto* ads = scene.FindComponent<StandInAdNetwork>(true); ads && ads->IsShowing()) {
        if (ads->CanClose()) ads->Close();
        return false;
    }
    // Not running means two things: before the screen was seen the pilot waits, afterwards the
    // visit is over.
    if (!screen->IsRunning()) return _seen;  // still before the snapshot, or left
    _seen = true;
    if (now < _nextLookAt) return false;
    _nextLookAt = now + THINK;

    if (auto* chests = scene.FindComponent<UIChestsView>(true); chests && chests->IsShown()) {
        if (Keys(scene) > 0)
            for (UIChestElement* chest : chests->Chests())
                if (!chest->IsOpened() && chest->Reward() && Press(scene, chest->GetEntity().Name())) return false;
        if (ButtonOnScreen(scene, "ExtraKeysButton")) {
            // Drawn once per offer, since the button stays on screen over many looks and a fresh
            // draw each time would end in a yes almost surely. A no lasts until the next Begin.
            if (!_extraDecided) _extraWanted = Engine::Random::Value() < WATCH_EXTRA_KEYS;
            _extraDecided = true;
            if (_extraWanted && Press(scene, "ExtraKeysButton")) {
                _extraDecided = false;  // the next offer is weighed again
                return false;
            }
        }
        // Reached when no chest could be opened and no video was started.
        Press(scene, "ChestsNextButton");
        return false;
    }
    if (Press(scene, "SummaryNextButton") || Press(scene, "SelectCarButton") || Press(scene, "OpenChestsButton")) return false;
    if (screen->IsCarOffered() && !_offerDecided) {
        // Marked before the draw, so a declined offer is not drawn again at the next look; the
        // refusal falls through to the next button.
        _offerDecided = true;
        if (Engine::Random::Value() < TAKE_CAR_OFFER && Press(scene, "GetCarButton")) return false;
    }
    Press(scene, "WinNextButton");
    return false;
}

}  // namespace Game
