/*
 * Runs the end of a won level around two flags, _running and _leaving. The completion event pays
 * the key and starts the Complete routine, which ends in Show; Show then picks the chest offer,
 * the car offer or just the next button. The player leaves through Hide, which asks the
 * interstitial pacing first, or through OnSelectButtonClicked, which does not; both end in
 * OnHided, which stops the timers and returns to the menu. Ad and tween callbacks can come late,
 * so they hold a Ref and test it before use.
 */
#include "game/ui/UILevelCompleted.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "game/economy/RewardReceiverHandler.h"
#include "game/flow/GameController.h"
#include "game/flow/InterstitialController.h"
#include "game/flow/LevelSystem.h"
#include "game/services/Advertisement.h"
#include "game/skins/SkinLabel.h"
#include "game/skins/WinCarView.h"
#include "game/ui/UIAfterChestsReward.h"
#include "game/ui/UIChestView.h"
#include "game/ui/UICircleTimer.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UIScreenshot.h"
#include "libs/audio/AudioManager.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/debugtool/DebugMarks.h"
#include "libs/extensions/RandomExtensions.h"
#include "libs/skinsystem/SkinSystem.h"

#include <algorithm>
#include <cmath>

namespace Game {

using SkinList = std::vector<std::shared_ptr<Velmor::SkinSystem::Skin>>;

// _uiView may stay unset in the settings: Awake then takes the UIView on the component's own
// entity.
void UILevelCompleted::Visit(Engine::SettingsVisitor& v) {
    v.Field("_labelText", _labelText);
    v.Field("_winCarView", _winCarView);
    v.Field("_winCarName", _winCarName);
    v.Field("_defaultView", _defaultView);
    v.Field("_chestView", _chestView);
    v.Field("_timerView", _timerView);
    v.Field("_nextButton", _nextButton);
    v.Field("_nextButtonDelay", _nextButtonDelay);
    v.Field("_showingDelay", _showingDelay);
    v.Field("_keySlider", _keySlider);
    v.Field("_keyIcons", _keyIcons);
    v.Field("_keyOnColor", _keyOnColor);
    v.Field("_keyOffColor", _keyOffColor);
    v.Field("_keysLabel", _keysLabel);
    v.Field("_afterChestsView", _afterChestsView);
    v.Field("_screenshot", _screenshot);
    v.Field("_shotBack", _shotBack);
    v.Field("_chestButtons", _chestButtons);
    v.Field("_uiView", _uiView);
    v.Field("_noVideoLabel", _noVideoLabel);
    v.Field("_noVideoText", _noVideoText);
    v.Field("_noVideoSeconds", _noVideoSeconds);
}

void UILevelCompleted::DeclareDebugMembers(Velmor::DebugTool::DebugMarks<UILevelCompleted>& m) {
    m.Method("AddKey", &UILevelCompleted::AddKey, Velmor::DebugTool::DTButton("Add key", false));
    m.Method("WinLevel", &UILevelCompleted::WinLevel, Velmor::DebugTool::DTButton("Win level", false));
}

void UILevelCompleted::Inject(Engine::Container& c) {
    _levelSystem = c.Resolve<LevelSystem>();
    _gameController = c.Resolve<GameController>();
    _interstitialController = c.Resolve<InterstitialController>();
    // Asked for by name, so the cars offered and won here are the skins of the "Garage" system.
    _garageSkinSystem = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    _ads = c.Resolve<Advertisement>();
    _currencyManager = c.Resolve<Velmor::Currency::CurrencyManager>();
    _audioManager = c.Resolve<Velmor::Audio::AudioManager>();
    _rateUs = c.Resolve<UIRateUs>();
    _rewards = c.Resolve<RewardReceiverHandler>();
    _prefs = c.Resolve<Engine::PrefsStore>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void UILevelCompleted::Awake() {
    if (!_uiView) _uiView = GetComponent<Engine::UIView>();
    if (Engine::UIView* timer = _timerView.Get())
        _uiCircleTimer = timer->GetEntity().GetComponentInChildren<UICircleTimer>(true);
    if (GameController* game = _gameController.Get())
        _completedSub = game->LevelCompleted.Subscribe([this] {
            // The key is the win's: stored the moment the win is decided, shown with the screen.
            EarnKey();
            // A routine left from an earlier win is dropped first, so that two of them cannot both
            // reach Show.
            StopRoutine(_completion);
            _completion = StartRoutine(Complete());
        });
    else
        LogWarning("No game controller: a won level shows no screen");
    // The level is chosen before its number moves on: that is the number the player saw.
    if (LevelSystem* levels = _levelSystem.Get())
        _levelSub = levels->LevelLoaded.Subscribe([this, levels](Level&) { _playedLevel = levels->LevelNumPretty(); });
}

void UILevelCompleted::Start() {
    if (Velmor::Currency::CurrencyManager* currencies = _currencyManager.Get())
        _keyCurrency = currencies->GetCurrency(KEYS_CURRENCY_ID);
    if (!_keyCurrency) LogError("No \"Keys\" currency: won levels pay no key");
    // Falls back to a search of the scene when the container gave no rating prompt.
    if (!_rateUs) _rateUs = GetScene().FindComponent<UIRateUs>(true);
    // A later change of the key amount redraws the icons through this subscription; the direct
    // call below draws the amount already held.
    if (_keyCurrency) _keysSub = _keyCurrency->Updated.Subscribe([this](float) { RefreshKeys(); });
    RefreshKeys();
}

void UILevelCompleted::OnDestroy() {
    _completedSub.Reset();
    _keysSub.Reset();
    _levelSub.Reset();
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(this);
}

// With the default _showingDelay of 1 s the flash comes at 1 s, ends at 1.1 s, and the snapshot is
// taken at 1.6 s. The flash has to be off and the result screen not yet shown by then, or they
// would be in the picture. _running is set before the first wait, so the screen counts as running
// during the delay too.
Engine::Routine UILevelCompleted::Complete() {
    _running = true;
    co_await Engine::WaitRealSeconds{_showingDelay};
    SetActive(_shotBack, true);
    if (Velmor::Audio::AudioManager* audio = _audioManager.Get()) audio->PlayOnce("Photo");
    co_await Engine::WaitRealSeconds{FLASH_SECONDS};
    SetActive(_shotBack, false);
    co_await Engine::WaitRealSeconds{AFTER_FLASH_SECONDS};
    if (UIScreenshot* shot = _screenshot.Get()) shot->TakeScreen();
    Show();
}

// Sets both flags itself because it is public and may be called without the Complete routine;
// OnHided does nothing unless _running is set.
void UILevelCompleted::Show() {
    _running = true;
    _leaving = false;
    ShowView(_defaultView, true);
    // EarnKey ran before the routine started, so this win's key is already counted: 2 keys before
    // the win make 3 here, and the chests are offered on this same screen.
    const bool chestsReady = _keyCurrency && _keyCurrency->Amount() >= KEYS_REQUIRED;
    if (WinCarView* win = _winCarView.Get()) win->Hide(true);
    if (Engine::Label* title = _labelText.Get())
        title->SetText("LEVEL " + PlayedLevel() + "\nCOMPLETED!");
    ShowView(_uiView, false);
    const SkinList cars = MissingCars();
    if (UIChestView* chests = _chestView.Get()) chests->ShowView(chestsReady);
    if (chestsReady) {
        HideView(_defaultView, false);
        // Switches off the whole entity, not just its view, so the path without chests has to
        // activate it again before showing or hiding the view.
        if (_nextButton) _nextButton->GetEntity().SetActive(false);
        SetActive(_keySlider, false);
        return;
    }
    ShowView(_defaultView, false);
    if (_nextButton) _nextButton->GetEntity().SetActive(true);
    SetActive(_keySlider, true);
    // With no locked car left there is nothing to offer, so the next button stays up at once
    // without the delay.
    if (cars.empty()) {
        HideView(_timerView, true);
        return;
    }
    HideView(_nextButton, true);
    HandleTimer();
    if (Engine::TweenSystem* tweens = _tweens.Get()) {
        Engine::Ref<UILevelCompleted> self(this);
        // Tagged with this component so that leaving within the delay cancels it; otherwise the
        // button would appear after the screen had gone. Without a tween system the button is
        // shown straight away, so the player is not left without a way on.
        tweens->DelayedCall(_nextButtonDelay, [self] {
                   if (self) ShowView(self->_nextButton, false);
               })
            .SetRealTime()
            .SetTarget(this);
    } else {
        ShowView(_nextButton, false);
    }
}

// Prefers the number caught when the level was loaded, and falls back to the level system's
// current one, then to "1".
std::string UILevelCompleted::PlayedLevel() const {
    if (!_playedLevel.empty()) return _playedLevel;
    return _levelSystem ? _levelSystem->LevelNumPretty() : std::string("1");
}

void UILevelCompleted::HandleTimer() {
    ShowView(_timerView, true);
    if (UICircleTimer* timer = _uiCircleTimer.Get()) {
        // Stopped before it is started, so a second call begins a new countdown.
        timer->StopTimer();
        timer->StartTimer({});
    }
}

// Both tests are needed: the view may still be on screen after the ring has stopped, and the ring
// may not have a visible view.
bool UILevelCompleted::IsCarOffered() const {
    const UICircleTimer* timer = _uiCircleTimer.Get();
    return timer && timer->IsRunning() && _timerView && _timerView->IsShownOrShowing();
}

void UILevelCompleted::OnGetNewCarButtonClicked() {
    Advertisement* ads = _ads.Get();
    if (!ads) return LogWarning("No ad manager: the car offer cannot be watched");
    Engine::Ref<UILevelCompleted> self(this);
    ads->ShowRewardedVideo([self] { if (self) self->OnAdWatched(); }, [self] { if (self) self->OnNoVideo(); }, {},
                           CAR_PLACEMENT);
}

void UILevelCompleted::OnNoVideo() {
    // The offer stays (its ring runs on); the player is told why nothing played.
    Engine::Label* label = _noVideoLabel.Get();
    if (!label) return;
    // The caption is saved for the first message of a run alone. A second failure while the
    // message is up would otherwise save the message itself as the caption.
    if (_noVideoShown == 0) _offerCaption = label->Text();
    label->SetText(_noVideoText);
    // The count also tells the delayed calls apart. If a second failure comes 1 s after the first,
    // the count is 2, so the first call (holding 1) does nothing at 2.5 s and the second puts the
    // caption back at 3.5 s. The call has no target, so leaving the screen does not cancel it.
    const int shown = ++_noVideoShown;
    Engine::Ref<UILevelCompleted> self(this);
    if (Engine::TweenSystem* tweens = _tweens.Get())
        tweens->DelayedCall(_noVideoSeconds, [self, shown] {
                  if (!self || self->_noVideoShown != shown) return;
                  self->_noVideoShown = 0;
                  if (Engine::Label* l = self->_noVideoLabel.Get()) l->SetText(self->_offerCaption);
              }).SetRealTime();
}

bool UILevelCompleted::IsSayingNoVideo() const {
    const Engine::Label* label = _noVideoLabel.Get();
    return label && _noVideoShown > 0 && label->Text() == _noVideoText;
}

void UILevelCompleted::OnAdWatched() {
    ShowView(_nextButton, false);
    HideView(_timerView, false);
    if (UICircleTimer* timer = _uiCircleTimer.Get()) timer->StopTimer();
    if (InterstitialController* pacing = _interstitialController.Get()) pacing->TrackRewarded();
    // The list is read again rather than kept from Show, since the cars owned may have changed
    // while the offer was up.
    const SkinList cars = MissingCars();
    const std::shared_ptr<Velmor::SkinSystem::Skin> car = cars.empty() ? nullptr : WinNewCar(cars);
    HideView(_defaultView, false);
    WinCarView* win = _winCarView.Get();
    if (win && car) win->SetItem(*car);
    if (Engine::Label* name = _winCarName.Get()) {
        name->SetText(car ? SkinLabel(*car) : std::string("EVERY CAR IS YOURS"));
    }
    if (Velmor::Audio::AudioManager* audio = _audioManager.Get()) audio->PlayOnce("ItemReward");
    if (win) win->Show();
}

SkinList UILevelCompleted::MissingCars() const {
    const Velmor::SkinSystem::SkinSystem* garage = _garageSkinSystem.Get();
    if (!garage) return {};
    return garage->GetSkins(Velmor::SkinSystem::Filter{Velmor::SkinSystem::Availability::NotAvailable, {}});
}

std::shared_ptr<Velmor::SkinSystem::Skin> UILevelCompleted::WinNewCar(const SkinList& cars) {
    Velmor::SkinSystem::SkinSystem* garage = _garageSkinSystem.Get();
    // Remembered before anything is selected, as it is the car to go back to if the save fails.
    const std::shared_ptr<Velmor::SkinSystem::Skin> before = garage ? garage->CurrentShared() : nullptr;
    // The car the video won and its selection land together, or neither does.
    Engine::PrefsTransaction together(_prefs);
    // Both changes must be made after the transaction is opened and before Commit, so that they
    // are stored as one.
    std::shared_ptr<Velmor::SkinSystem::Skin> car = WinNewTrailer(cars);
    if (car && garage) garage->SelectSkin(car);
    if (together.Commit()) return car;
    LogError("Could not save the car the video won: it stays locked");
    // A failed commit leaves the changes in memory, so they are undone by hand: the car is locked
    // again and the earlier one selected.
    if (car) car->SetAvailable(false);
    if (before && garage) garage->SelectSkin(before);
    return nullptr;
}

std::shared_ptr<Velmor::SkinSystem::Skin> UILevelCompleted::WinNewTrailer(const SkinList& trailers) {
    std::shared_ptr<Velmor::SkinSystem::Skin> skin = Velmor::Extensions::RandomExtensions::RandomElement(trailers);
    if (!skin) return nullptr;
    // The handler is the usual way to give a skin; without one the skin is simply marked as owned.
    if (RewardReceiverHandler* rewards = _rewards.Get()) rewards->ReceiveSkin(skin, "level_completed");
    else skin->SetAvailable(true);
    return skin;
}

void UILevelCompleted::Hide() {
    if (_leaving) return;
    // Set before the pacing is asked, because OnHided clears it and the callback may come at once.
    // Until then further taps on the button are ignored.
    _leaving = true;
    InterstitialController* pacing = _interstitialController.Get();
    if (!pacing) return OnHided();
    Engine::Ref<UILevelCompleted> self(this);
    pacing->ShowInterstitialAndMake([self] { if (self) self->OnHided(); }, NEXT_PLACEMENT);
}

// Leaves without asking the interstitial pacing, unlike Hide.
void UILevelCompleted::OnSelectButtonClicked() { OnHided(); }

void UILevelCompleted::OnHided() {
    if (!_running) return;  // left already (a second tap while the ad closed)
    _running = false;
    _leaving = false;
    // Needed when the screen is left before the routine has finished; it would otherwise go on to
    // call Show over the menu.
    StopRoutine(_completion);
    if (UIChestView* chests = _chestView.Get()) chests->ShowView(false);
    HideView(_uiView, false);
    if (UIAfterChestsReward* after = _afterChestsView.Get()) after->Hide();
    if (UICircleTimer* timer = _uiCircleTimer.Get()) timer->StopTimer();
    HideView(_timerView, false);
    // Cancels the delayed next button if it is still waiting.
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(this);
    // The level number moved on when the won level started: the menu's START plays the next one.
    if (GameController* game = _gameController.Get()) game->ReturnToMenu();
    if (UIRateUs* rate = _rateUs.Get()) rate->TryShow();
}

// Goes from the chest offer back to the default view without leaving the screen.
void UILevelCompleted::ShowContinue() {
    ShowView(_defaultView, false);
    if (UIChestView* chests = _chestView.Get()) chests->ShowView(false);
}

void UILevelCompleted::SetEnableChestButton(bool toggle) {
    for (const Engine::Ref<Engine::Button>& button : _chestButtons)
        if (Engine::Button* b = button.Get()) b->SetInteractable(toggle);
}

void UILevelCompleted::EarnKey() {
    // A win can arrive before Start has looked the currency up, since Awake already listens for
    // it; looking it up here keeps that key from being lost.
    if (!_keyCurrency)
        if (Velmor::Currency::CurrencyManager* currencies = _currencyManager.Get())
            _keyCurrency = currencies->GetCurrency(KEYS_CURRENCY_ID);
    if (_keyCurrency) _keyCurrency->Earn(static_cast<float>(KEYS_REWARD));
}

void UILevelCompleted::AddKey() {
    if (_keyCurrency) _keyCurrency->Earn(1);
}

// Goes through the game controller instead of opening the screen directly.
void UILevelCompleted::WinLevel() {
    if (GameController* game = _gameController.Get()) game->CompleteLevel();
}

// With 2 keys the first two icons are lit and the label reads "2/3"; with 5 it stops at "3/3". The
// amount is a float, so it is rounded to the nearest whole key, and a missing currency counts as
// 0.
void UILevelCompleted::RefreshKeys() {
    const int keys = _keyCurrency ? static_cast<int>(std::lround(_keyCurrency->Amount())) : 0;
    for (size_t i = 0; i < _keyIcons.size(); ++i)
        if (Engine::UIImage* icon = _keyIcons[i].Get()) icon->SetColor(static_cast<int>(i) < keys ? _keyOnColor : _keyOffColor);
    if (Engine::Label* label = _keysLabel.Get())
        label->SetText(std::to_string(std::min(keys, KEYS_REQUIRED)) + "/" + std::to_string(KEYS_REQUIRED));
}

void UILevelCompleted::SetActive(const Engine::Ref<Engine::Entity>& e, bool active) {
    if (Engine::Entity* entity = e.Get()) entity->SetActive(active);
}

void UILevelCompleted::ShowView(const Engine::Ref<Engine::UIView>& view, bool instantly) {
    if (Engine::UIView* v = view.Get()) v->Show(instantly);
}

void UILevelCompleted::HideView(const Engine::Ref<Engine::UIView>& view, bool instantly) {
    if (Engine::UIView* v = view.Get()) v->Hide(instantly);
}

}  // namespace Game
