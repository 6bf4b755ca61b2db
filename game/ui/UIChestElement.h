#pragma once
// One chest of the chests screen. A tap with a key left opens it once: the
// key is spent and the reward handler pays what the chest held, in one
// commit of the store (coins on the soft currency, or the best reward, a car
// made owned and selected), then the chest shows it ("Coin", or "ItemReward",
// the best-reward effect and a punch of the chest). When that commit fails the
// chest stays shut and keeps its key. A chest without a reward, or already
// open, ignores taps.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace Engine {
class Entity;
class PrefsStore;
class Label;
class TweenSystem;
class UIImage;
}  // namespace Engine
namespace Velmor::Audio {
class AudioManager;
}
namespace Velmor::Currency {
class Currency;
class CurrencyManager;
}  // namespace Velmor::Currency

namespace Game {

class ChestReward;
class RewardReceiverHandler;
class UIBestRewardFX;

class UIChestElement : public Engine::Component {
    WY_COMPONENT(UIChestElement)

public:
    static constexpr const char* CURRENCY_SOFT = "Soft";
    static constexpr const char* CURRENCY_KEYS = "Keys";
    static constexpr const char* COINS_PREFIX = "<sprite index=0>";
    static constexpr int OPEN_COST = 1;

    void SetReward(std::shared_ptr<ChestReward> reward) { _reward = std::move(reward); }
    const std::shared_ptr<ChestReward>& Reward() const { return _reward; }
    bool IsOpened() const { return _isOpened; }
    void OpenReward();
    void Reset();

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindCurrencies();
    /// Spends the key and grants the reward together; false (everything put back) when that cannot be saved.
    bool Pay(RewardReceiverHandler& rewards);
    void Punch();

    Engine::Ref<Engine::UIImage> _lockedReward;
    Engine::Ref<Engine::UIImage> _skinReward;
    Engine::Ref<Engine::Entity> _fx;
    Engine::Ref<Engine::Label> _coinLabel;
    Engine::Ref<Velmor::Currency::CurrencyManager> _currencyManager;
    Engine::Ref<Velmor::Audio::AudioManager> _audioManager;
    Engine::Ref<RewardReceiverHandler> _rewards;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::PrefsStore* _prefs = nullptr;  // the app's, for the whole run
    Engine::Ref<UIBestRewardFX> _bestRewardFx;  // found in the scene
    Velmor::Currency::Currency* _softCurrency = nullptr;
    Velmor::Currency::Currency* _keyCurrency = nullptr;
    std::shared_ptr<ChestReward> _reward;
    bool _isOpened = false;
    Engine::Subscription _clickSub;
};

}  // namespace Game
