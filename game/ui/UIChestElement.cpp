/*
 * Takes one chest from tap to reveal. The button's click leads to OpenReward, which checks the
 * key, the chest's state and its reward, lets Pay settle the key and the reward inside one store
 * transaction, and only then changes what the chest shows. The reward has to be handed over with
 * SetReward beforehand. Reset drops it and restores the closed look, so a new round calls Reset
 * first and SetReward after it.
 */
#include "game/ui/UIChestElement.h"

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
#include "game/economy/ChestReward.h"
#include "game/economy/RewardReceiverHandler.h"
#include "game/skins/CarSkin.h"
#include "game/ui/UIBestRewardFX.h"
#include "libs/audio/AudioManager.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/skinsystem/SkinSystem.h"

namespace Game {

void UIChestElement::Visit(Engine::SettingsVisitor& v) {
    v.Field("_lockedReward", _lockedReward);
    v.Field("_skinReward", _skinReward);
    v.Field("_fx", _fx);
    v.Field("_coinLabel", _coinLabel);
}

void UIChestElement::Inject(Engine::Container& c) {
    _currencyManager = c.Resolve<Velmor::Currency::CurrencyManager>();
    _audioManager = c.Resolve<Velmor::Audio::AudioManager>();
    _rewards = c.Resolve<RewardReceiverHandler>();
    _prefs = c.Resolve<Engine::PrefsStore>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void UIChestElement::Awake() {
    // The chest is its own button: nine of them, each opening itself.
    if (auto* button = GetComponent<Engine::Button>()) {
        // The handler captures a bare this, so OnDestroy drops the subscription before the
        // component is gone.
        _clickSub = button->Clicked().Subscribe([this] { OpenReward(); });
    }
}

void UIChestElement::Start() { FindCurrencies(); }

void UIChestElement::OnDestroy() {
    _clickSub.Reset();
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(this);
}

// Runs from Start and again on each tap, so a currency that was not there at first gets another
// try. A pointer once found is kept and not looked up again.
void UIChestElement::FindCurrencies() {
    Velmor::Currency::CurrencyManager* currencies = _currencyManager.Get();
    if (!currencies) return;
    if (!_softCurrency) _softCurrency = currencies->GetCurrency(CURRENCY_SOFT);
    if (!_keyCurrency) _keyCurrency = currencies->GetCurrency(CURRENCY_KEYS);
}

void UIChestElement::OpenReward() {
    FindCurrencies();
    // Nothing has been spent yet, so leaving here needs no undo. A key currency that was not found
    // counts as having no key.
    if (!_keyCurrency || !_keyCurrency->IsEnough(OPEN_COST) || _isOpened || !_reward) return;
    RewardReceiverHandler* rewards = _rewards.Get();
    if (!rewards) return LogError("No reward handler: the chest stays shut and keeps its key");
    // The key goes first: the screen hears the last key spent before the chest shows.
    if (!Pay(*rewards)) return;
    // Set only after Pay succeeds: after a failed save the same chest can be tapped again.
    _isOpened = true;
    if (Engine::Entity* fx = _fx.Get()) fx->SetActive(true);
    if (Engine::UIImage* locked = _lockedReward.Get()) locked->GetEntity().SetActive(false);
    if (_reward->RewardType() == ChestReward::RewardTypes::Skin) {
        const std::shared_ptr<CarSkin>& car = _reward->SkinReward();
        if (Engine::UIImage* image = _skinReward.Get()) {
            image->GetEntity().SetActive(true);
            if (car) image->SetSprite(car->Icon());
        }
        if (Velmor::Audio::AudioManager* audio = _audioManager.Get()) audio->PlayOnce("ItemReward");
        // The effect sits elsewhere in the scene, so it is looked up at the first car won and then
        // kept.
        if (!_bestRewardFx) _bestRewardFx = GetScene().FindComponent<UIBestRewardFX>(true);
        if (UIBestRewardFX* fx = _bestRewardFx.Get()) fx->ShowEffect();
        Punch();
        return;
    }
    if (Engine::Label* label = _coinLabel.Get()) {
        label->GetEntity().SetActive(true);
        label->SetText(std::string(COINS_PREFIX) + std::to_string(_reward->CoinReward()));
    }
    if (Velmor::Audio::AudioManager* audio = _audioManager.Get()) audio->PlayOnce("Coin");
}

bool UIChestElement::Pay(RewardReceiverHandler& rewards) {
    // The key and what it opens land together: a kill in between never leaves
    // a key spent for nothing, nor a reward without its key.
    Velmor::SkinSystem::SkinSystem* system = _reward->SkinSystem;
    const bool car = _reward->RewardType() == ChestReward::RewardTypes::Skin && _reward->SkinReward();
    // Looked up by id so that selecting, and undoing it, act on the skin system's own entry. It
    // stays null for a coin chest or without a skin system, and then no car is selected or taken
    // back.
    std::shared_ptr<Velmor::SkinSystem::Skin> owned = car && system ? system->FindById(_reward->SkinReward()->Id()) : nullptr;
    // Read before SelectSkin below changes it, or the undo would have no earlier selection to
    // return to.
    const std::shared_ptr<Velmor::SkinSystem::Skin> selectedBefore = system ? system->CurrentShared() : nullptr;
    // Opened before the first change, so the key, the reward and the selection all fall within the
    // same commit.
    Engine::PrefsTransaction together(_prefs);
    _keyCurrency->Spend(OPEN_COST);
    rewards.ReceiveChest(*_reward);
    if (owned) system->SelectSkin(owned);
    if (together.Commit()) return true;
    LogError("Could not save the opened chest: it stays shut and the key is given back");
    // The failed commit leaves the live objects changed, so each step is reversed by hand. For a
    // chest of 50 coins, 50 are spent again and 1 key is earned back, which brings both balances
    // to where they were.
    if (_reward->RewardType() == ChestReward::RewardTypes::Coins && _softCurrency)
        _softCurrency->Spend(static_cast<float>(_reward->CoinReward()));
    if (owned) owned->SetAvailable(false);
    if (selectedBefore && system) system->SelectSkin(selectedBefore);
    _keyCurrency->Earn(OPEN_COST);
    return false;
}

void UIChestElement::Punch() {
    Engine::TweenSystem* tweens = _tweens.Get();
    if (!tweens) return;
    Engine::Transform& t = GetEntity().GetTransform();
    Engine::Ref<UIChestElement> self(this);
    // Two yoyo loops carry the scale out and back, from 1 to 1.25 and to 1 again. The end value is
    // taken from the scale at the moment of the call.
    tweens->To<Engine::Vec3>([self] { return self ? self->GetEntity().GetTransform().LocalScale() : Engine::Vec3{1, 1, 1}; },
                             [self](const Engine::Vec3& s) {
                                 if (self) self->GetEntity().GetTransform().SetLocalScale(s);
                             },
                             t.LocalScale() * 1.25f, 0.25f)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetRealTime()
        .SetTarget(this);
}

void UIChestElement::Reset() {
    _reward.reset();
    _isOpened = false;
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(this);
    // A punch killed halfway leaves the chest enlarged, so the scale is set back explicitly.
    GetEntity().GetTransform().SetLocalScale({1, 1, 1});
    if (Engine::Entity* fx = _fx.Get()) fx->SetActive(false);
    if (Engine::Label* label = _coinLabel.Get()) label->GetEntity().SetActive(false);
    if (Engine::UIImage* image = _skinReward.Get()) image->GetEntity().SetActive(false);
    if (Engine::UIImage* locked = _lockedReward.Get()) locked->GetEntity().SetActive(true);
}

}  // namespace Game
