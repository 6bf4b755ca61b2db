#pragma once
// The chests screen: nine locked chests, each opened with one key. All but
// one hold coins; the best reward, shown above the grid, is a car not yet
// owned (or, with every car owned, the extra reward's coins). When the keys
// run out the player may twice watch a rewarded video for more keys, and the
// next button comes (later while a video is still to be had); once every
// chest is open it comes at once, the keys left kept for the next visit. Leaving shows
// the summary when the car was won or both videos watched, else leaves the
// level-completed screen at once.
#include "engine/content/AssetRef.h"
#include "engine/content/Template.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/SpriteSheet.h"

#include <memory>
#include <vector>

namespace Engine {
class Entity;
class Label;
class TweenSystem;
class UIImage;
class UIView;
}  // namespace Engine
namespace Velmor::Currency {
class Currency;
class CurrencyManager;
}  // namespace Velmor::Currency
namespace Velmor::SkinSystem {
class SkinSystem;
}

namespace Game {

class Advertisement;
class ChestReward;
class InterstitialController;
class UIAfterChestsReward;
class UIBestRewardFX;
class UIChestElement;
class UILevelCompleted;

class UIChestsView : public Engine::Component {
    WY_COMPONENT(UIChestsView)

public:
    static constexpr int ELEMENT_COUNT = 9;
    static constexpr int EXTRA_KEYS_OFFERS = 2;
    static constexpr const char* KEYS_CURRENCY = "Keys";
    static constexpr const char* COINS_CURRENCY = "Soft";
    static constexpr const char* EXTRA_KEYS_PLACEMENT = "receive_extra_keys";

    void OpenView();
    void HideView();
    /// Lays the chests out again (reset and populate).
    void SetupChestsView();
    void RecieveExtraKeys();

    const std::vector<UIChestElement*>& Chests() const { return _rewardContainers; }
    const std::shared_ptr<ChestReward>& BestReward() const { return _reward; }
    int ExtraKeysOffersWatched() const { return _extraKeysOfferCounter; }
    int CoinsCounter() const { return _coinsCounter; }
    bool IsShown() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnDestroy() override;

private:
    void ResetView();
    void Populate();
    void OnKeysUpdated();
    /// Chests that hold a reward and are still closed.
    int ChestsLeft() const;
    void OnReceiveExtraKeys();
    void ShowKeys();
    UILevelCompleted* LevelCompleted();
    UIAfterChestsReward* AfterChests();
    UIBestRewardFX* BestRewardFx();
    static void SetActive(const Engine::Ref<Engine::Entity>& e, bool active);

    Engine::Ref<Engine::Entity> _extraKeysButton;
    std::vector<Engine::AssetRef<ChestReward>> _rewardRotation;
    Engine::AssetRef<ChestReward> _extraReward;
    Engine::TemplateRef _chestElement;
    Engine::Ref<Engine::Entity> _elementsContainer;
    Engine::Ref<Engine::UIImage> _bestItemImage;
    int _extraKeysAmount = 3;
    Engine::Ref<Engine::Entity> _nextButton;
    float _nextButtonDelay = 3;  // s of real time
    Engine::SpriteRef _coinSprite;
    Engine::Ref<Engine::Label> _keysLabel;  // the keys left

    Engine::Ref<UILevelCompleted> _uiLevelCompleted;
    Engine::Ref<UIAfterChestsReward> _afterChestsReward;
    Engine::Ref<UIBestRewardFX> _bestRewardFx;
    Engine::Ref<Velmor::Currency::CurrencyManager> _currencyManager;
    Engine::Ref<Velmor::SkinSystem::SkinSystem> _garageSkinSystem;
    Engine::Ref<Advertisement> _advertisement;
    Engine::Ref<InterstitialController> _interstitial;
    Engine::Ref<Engine::TweenSystem> _tweens;
    Velmor::Currency::Currency* _keyCurrency = nullptr;
    Velmor::Currency::Currency* _coinsCurrency = nullptr;
    std::vector<UIChestElement*> _rewardContainers;
    Engine::Ref<Engine::UIView> _uiView;
    int _extraKeysOfferCounter = 0;
    int _coinsCounter = 0;
    int _coinsOnOpen = 0;
    int _coinsOnFinish = 0;
    std::shared_ptr<ChestReward> _reward;
    Engine::Subscription _keysSub;
    bool _started = false;
};

}  // namespace Game
