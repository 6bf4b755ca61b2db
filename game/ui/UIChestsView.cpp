/*
 * Runs the chests screen from opening to summary. OpenView notes the coin balance, clears the last
 * round and deals shuffled rewards to the chests; from then on the key currency's Updated event
 * drives the screen, through OnKeysUpdated. When the keys run out it offers a rewarded video for
 * more, and brings the next button at once or after a delay. HideView compares the balance with
 * the one noted at opening and hands over to the summary or closes the level-completed screen. The
 * delayed call has this component as its target, so killing by target cancels a pending next
 * button.
 */
#include "game/ui/UIChestsView.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "game/economy/ChestReward.h"
#include "game/flow/InterstitialController.h"
#include "game/services/Advertisement.h"
#include "game/skins/CarSkin.h"
#include "game/ui/UIAfterChestsReward.h"
#include "game/ui/UIBestRewardFX.h"
#include "game/ui/UIChestElement.h"
#include "game/ui/UILevelCompleted.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/extensions/RandomExtensions.h"
#include "libs/skinsystem/SkinSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {

void UIChestsView::Visit(Engine::SettingsVisitor& v) {
    v.Field("_extraKeysButton", _extraKeysButton);
    v.Field("_rewardRotation", _rewardRotation);
    v.Field("_extraReward", _extraReward);
    v.Field("_chestElement", _chestElement);
    v.Field("_elementsContainer", _elementsContainer);
    v.Field("_bestItemImage", _bestItemImage);
    v.Field("_extraKeysAmount", _extraKeysAmount, Engine::FieldDomain::AtLeast(0).AtMost(1000));
    v.Field("_nextButton", _nextButton);
    v.Field("_nextButtonDelay", _nextButtonDelay, Engine::FieldDomain::AtLeast(0));
    v.Field("_coinSprite", _coinSprite);
    v.Field("_keysLabel", _keysLabel);
    v.Field("_bestRewardFx", _bestRewardFx);
}

void UIChestsView::Inject(Engine::Container& c) {
    _currencyManager = c.Resolve<Velmor::Currency::CurrencyManager>();
    _garageSkinSystem = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    _advertisement = c.Resolve<Advertisement>();
    _interstitial = c.Resolve<InterstitialController>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

// OpenView calls this itself when the screen is opened before its regular Start, and the flag
// keeps the second call from adding another set of chests and another subscription.
void UIChestsView::Start() {
    if (_started) return;
    _started = true;
    SetActive(_extraKeysButton, false);
    _uiView = GetComponent<Engine::UIView>();
    if (Velmor::Currency::CurrencyManager* currencies = _currencyManager.Get()) {
        _keyCurrency = currencies->GetCurrency(KEYS_CURRENCY);
        _coinsCurrency = currencies->GetCurrency(COINS_CURRENCY);
    }
    Engine::Entity* container = _elementsContainer.Get();
    if (!container) return LogError("No _elementsContainer: the chests screen has no chests");
    if (auto tpl = _chestElement.Get()) {
        for (int i = 0; i < ELEMENT_COUNT; ++i)
            if (Engine::Entity* chest = GetScene().Instantiate(*tpl, container))
                chest->SetName("Chest" + std::to_string(i + 1));  // each its own name for a tap
    } else {
        LogError("No chest template (_chestElement): the chests screen has no chests");
    }
    // Gathered after the loop above, so the new chests are in the list that dealing, resetting and
    // counting all go through.
    _rewardContainers = container->GetComponentsInChildren<UIChestElement>(true);
    if (_keyCurrency) _keysSub = _keyCurrency->Updated.Subscribe([this](float) { OnKeysUpdated(); });
    ShowKeys();
}

void UIChestsView::OnDestroy() {
    _keysSub.Reset();
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(this);
}

// Without a view this is false, and key changes then only refresh the label.
bool UIChestsView::IsShown() const { return _uiView && _uiView->IsShownOrShowing(); }

UILevelCompleted* UIChestsView::LevelCompleted() {
    if (!_uiLevelCompleted) _uiLevelCompleted = GetScene().FindComponent<UILevelCompleted>(true);
    return _uiLevelCompleted.Get();
}

UIAfterChestsReward* UIChestsView::AfterChests() {
    if (!_afterChestsReward) _afterChestsReward = GetScene().FindComponent<UIAfterChestsReward>(true);
    return _afterChestsReward.Get();
}

UIBestRewardFX* UIChestsView::BestRewardFx() {
    if (!_bestRewardFx) _bestRewardFx = GetScene().FindComponent<UIBestRewardFX>(true);
    return _bestRewardFx.Get();
}

void UIChestsView::OpenView() {
    if (!_started) Start();
    // Switched off while the chests are up; HideView switches it on again.
    if (UILevelCompleted* level = LevelCompleted()) level->SetEnableChestButton(false);
    if (!_uiView) _uiView = GetComponent<Engine::UIView>();
    if (Engine::UIView* view = _uiView.Get()) view->Show(false);
    // Has to be read before a chest can pay out, since HideView subtracts it from the final
    // balance.
    _coinsOnOpen = _coinsCurrency ? static_cast<int>(_coinsCurrency->Amount()) : 0;
    SetupChestsView();
}

// The order matters: ResetView clears each chest's reward, so it must run before Populate deals
// new ones.
void UIChestsView::SetupChestsView() {
    ResetView();
    Populate();
    ShowKeys();
}

void UIChestsView::ResetView() {
    SetActive(_nextButton, false);
    SetActive(_extraKeysButton, false);
    if (UIBestRewardFX* fx = BestRewardFx()) fx->Reset();
    // Cancels a next button still pending from the last round, which would otherwise appear in the
    // new one.
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(this);
    _extraKeysOfferCounter = 0;
    _coinsCounter = 0;
    _reward.reset();
    for (UIChestElement* chest : _rewardContainers) chest->Reset();
}

void UIChestsView::Populate() {
    // A mismatch is logged but does not stop the deal. With 9 chests and 8 rewards, 8 pairs are
    // made and the ninth chest keeps no reward, so it ignores taps and ChestsLeft does not count
    // it.
    if (_rewardContainers.size() != _rewardRotation.size()) LogError("RewardRotation count must be equal to RewardContainers");
    std::vector<std::shared_ptr<ChestReward>> rotation;
    for (const Engine::AssetRef<ChestReward>& entry : _rewardRotation) rotation.push_back(entry.Shared());
    rotation = Velmor::Extensions::RandomExtensions::Shuffle(rotation);
    Velmor::SkinSystem::SkinSystem* garage = _garageSkinSystem.Get();
    // Taken by reference, so an entry replaced below also changes what its chest is dealt. The
    // list holds copies of the pointers, so _rewardRotation keeps its own entries.
    for (std::shared_ptr<ChestReward>& entry : rotation) {
        if (!entry || entry->RewardType() != ChestReward::RewardTypes::Skin) continue;
        std::vector<std::shared_ptr<CarSkin>> cars;
        if (garage)
            for (const auto& skin : garage->GetSkins(Velmor::SkinSystem::Filter{Velmor::SkinSystem::Availability::NotAvailable, {}}))
                if (auto car = std::dynamic_pointer_cast<CarSkin>(skin)) cars.push_back(std::move(car));
        if (std::shared_ptr<CarSkin> car = Velmor::Extensions::RandomExtensions::RandomElement(cars)) {
            if (Engine::UIImage* image = _bestItemImage.Get()) image->SetSprite(car->Icon());
            entry->SetupSkinReward(std::move(car));
            // The chest's Pay reads this to find and select the car, so it has to be set along
            // with the car.
            entry->SkinSystem = garage;
        } else {
            // Every car is owned: the best chest holds the extra reward's coins.
            if (!_extraReward) LogError("No _extraReward: with every car owned the best chest is empty");
            entry = _extraReward.Shared();
            if (Engine::UIImage* image = _bestItemImage.Get()) image->SetSprite(_coinSprite);
        }
        // Remembers the best reward for HideView, whether it ended up as a car or as the extra
        // reward. It may be null, and HideView allows for that.
        _reward = entry;
    }
    const size_t paired = std::min(_rewardContainers.size(), rotation.size());
    for (size_t i = 0; i < paired; ++i) {
        _rewardContainers[i]->SetReward(rotation[i]);
        if (rotation[i] && rotation[i]->RewardType() == ChestReward::RewardTypes::Coins) _coinsCounter += rotation[i]->CoinReward();
    }
}

int UIChestsView::ChestsLeft() const {
    int left = 0;
    for (const UIChestElement* chest : _rewardContainers)
        if (chest->Reward() && !chest->IsOpened()) ++left;
    return left;
}

// Does more than refresh the label only when the screen is up and either the keys or the closed
// chests have run out. With 3 keys and 9 chests, the first two openings return early; the third
// leaves 0 keys and closed chests, so the offer is made if one is left.
void UIChestsView::OnKeysUpdated() {
    ShowKeys();
    if (!IsShown() || !_keyCurrency) return;
    const bool keysLeft = _keyCurrency->Amount() > 0;
    const bool chestsLeft = ChestsLeft() > 0;
    if (keysLeft && chestsLeft) return;
    Engine::TweenSystem* tweens = _tweens.Get();
    if (!chestsLeft) {
        // Every chest is open: the keys still held wait for the next visit, and the way on is there at once.
        SetActive(_extraKeysButton, false);
        if (tweens) tweens->KillByTarget(this);
        return SetActive(_nextButton, true);
    }
    const bool offersLeft = _extraKeysOfferCounter < EXTRA_KEYS_OFFERS;
    SetActive(_extraKeysButton, offersLeft);
    // With no offer to consider, or no tween system to time the delay, the player gets the way on
    // immediately.
    if (!offersLeft || !tweens) return SetActive(_nextButton, true);
    Engine::Ref<UIChestsView> self(this);
    // The offer stands alone for _nextButtonDelay seconds of real time before the button to move
    // on joins it. The Ref covers a screen destroyed in the meantime.
    tweens->DelayedCall(_nextButtonDelay, [self] {
               if (self) SetActive(self->_nextButton, true);
           })
        .SetRealTime()
        .SetTarget(this);
}

void UIChestsView::RecieveExtraKeys() {
    Advertisement* ads = _advertisement.Get();
    if (!ads) return LogWarning("No ad manager: no extra keys");
    if (_extraKeysOfferCounter >= EXTRA_KEYS_OFFERS) return;
    Engine::Ref<UIChestsView> self(this);
    // The video may outlast this screen, so the callback checks its Ref before paying out.
    ads->ShowRewardedVideo([self] { if (self) self->OnReceiveExtraKeys(); }, {}, {}, EXTRA_KEYS_PLACEMENT);
}

void UIChestsView::OnReceiveExtraKeys() {
    // One video, one payment: a late second callback of the same offer pays nothing more.
    if (_extraKeysOfferCounter >= EXTRA_KEYS_OFFERS) return;
    // Counted before the keys are earned, so a key update that follows already sees this offer as
    // used.
    ++_extraKeysOfferCounter;
    if (_keyCurrency) _keyCurrency->Earn(static_cast<float>(_extraKeysAmount));
    SetActive(_extraKeysButton, false);
    if (InterstitialController* pacing = _interstitial.Get()) pacing->TrackRewarded();
    // The player has keys again, so the pending next button is cancelled and a visible one hidden;
    // both wait until the keys or chests run out once more.
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(this);
    SetActive(_nextButton, false);
}

void UIChestsView::HideView() {
    UILevelCompleted* level = LevelCompleted();
    if (level) level->SetEnableChestButton(true);
    if (Engine::UIView* view = _uiView.Get()) view->Hide(false);
    _coinsOnFinish = _coinsCurrency ? static_cast<int>(_coinsCurrency->Amount()) : 0;
    std::shared_ptr<CarSkin> car = _reward && _reward->RewardType() == ChestReward::RewardTypes::Skin ? _reward->SkinReward() : nullptr;
    // Ownership is read from the garage's own entry for this id. If that entry is not a CarSkin
    // the cast gives null, and the car counts as not won.
    if (car && _garageSkinSystem)
        if (auto owned = _garageSkinSystem->FindById(car->Id())) car = std::dynamic_pointer_cast<CarSkin>(owned);
    const bool carWon = car && car->IsAvailable();
    if (_extraKeysOfferCounter >= EXTRA_KEYS_OFFERS || carWon) {
        // The difference in balance counts only what was really paid, not the coins in chests left
        // shut: 120 on opening and 170 now gives 50.
        _coinsCounter = _coinsOnFinish - _coinsOnOpen;
        // Only a car the player won is shown: one left in its chest was not won.
        if (UIAfterChestsReward* after = AfterChests()) after->ShowView(_coinsCounter, carWon ? car->Icon() : Engine::SpriteRef{});
        else if (level) level->Hide();
        return;
    }
    // No car was won and no extra keys were taken, so there is no summary and the level-completed
    // screen closes directly.
    if (level) level->Hide();
}

void UIChestsView::ShowKeys() {
    // The amount is a float, so it is rounded to the nearest whole key and kept from going below
    // 0: 2.6 shows as 3. Without a key currency the label shows 0.
    if (Engine::Label* label = _keysLabel.Get())
        label->SetText(std::to_string(_keyCurrency ? std::max(0, static_cast<int>(std::lround(_keyCurrency->Amount()))) : 0));
}

void UIChestsView::SetActive(const Engine::Ref<Engine::Entity>& e, bool active) {
    if (Engine::Entity* entity = e.Get()) entity->SetActive(active);
}

}  // namespace Game
