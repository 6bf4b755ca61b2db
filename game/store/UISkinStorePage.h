#pragma once
// The skin store: pages of tiles side by side, the page buttons, the random
// purchase of a locked skin of the open page for soft currency at the
// economy's price (a highlight runs over the page's locked tiles, one step
// every `_switchRandomizeDelay` seconds, before it lands on the won one), and
// coins for a rewarded video ("get_soft"). A purchase the coins do not cover
// changes nothing and shows why on `_messageText`. The coins a purchase takes
// and the car it unlocks are saved in one transaction: a crash never keeps one
// without the other, and a failed save gives the coins back.
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/EconomyManager.h"
#include "libs/extensions/AsyncFunc.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Label;
class PrefsStore;
class UIView;
}  // namespace Engine
namespace Velmor::Audio {
class AudioManager;
}
namespace Velmor::Currency {
class Currency;
class CurrencyManager;
}
namespace Velmor::SkinSystem {
class Skin;
class SkinSystem;
namespace UI {
class UIPage;
}
}  // namespace Velmor::SkinSystem

namespace Game {

class Advertisement;
class InterstitialController;
class RewardReceiverHandler;
class UIPageSkinRepresent;

class UISkinStorePage : public Engine::Component {
    WY_COMPONENT(UISkinStorePage)

public:
    using Tiles = std::vector<Engine::Ref<UIPageSkinRepresent>>;
    static constexpr const char* SOFT = "Soft";
    static constexpr const char* VIDEO_PLACEMENT = "get_soft";
    static constexpr const char* PURCHASE_SOUND = "RandomCar";  // the random purchase's own

    UISkinStorePage();
    ~UISkinStorePage() override;

    /// A page was opened (its index).
    Engine::Event<int> PageOpened;
    /// The purchase's highlight moved onto a tile's skin.
    Engine::Event<const Velmor::SkinSystem::Skin&> Highlighted;
    /// A skin was bought, for this price.
    Engine::Event<const Velmor::SkinSystem::Skin&, int> Purchased;
    /// A purchase was refused: (price, coins held).
    Engine::Event<int, float> PurchaseRefused;

    void Show();
    void Hide();
    void OpenPage(int num);
    void SwitchNext();
    void SwitchPrev();
    void Refill(const Velmor::SkinSystem::UI::UIPage* page);
    void UpdateRandomButton();
    void OnAddCoinsButtonClick();
    void OnAdWatched();
    void OnRandomButtonClicked();

    int CurrentPageIndex() const { return _currentIndex; }
    Velmor::SkinSystem::UI::UIPage* CurrentPage() const;
    int PageCount() const { return static_cast<int>(_pages.size()); }
    /// The price of the next random purchase; none when it has none a player
    /// could pay (no economy, or settings that price past EconomyManager::MAX_PRICE).
    std::optional<int> Price() const;
    bool IsPurchasing() const { return _selectionRoutine.IsProcessing(); }
    bool IsRandomButtonShown() const;
    /// The coins held pay for the next random purchase (the button looks out of reach when not).
    bool IsRandomAffordable() const;
    const std::string& Message() const { return _message; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The purchase's highlight: the locked tiles of the page and the one it won.
    struct Selection {
        Tiles tiles;
        Engine::Ref<UIPageSkinRepresent> won;
    };
    Engine::Routine SelectionRoutine(Selection selection);
    /// Takes the coins and unlocks the car in one transaction; false (both put back) when it could not be saved.
    bool Pay(Velmor::Currency::Currency& soft, int price, Velmor::SkinSystem::Skin& won);
    void Land(const std::shared_ptr<Velmor::SkinSystem::Skin>& won);
    void ShowMessage(std::string text);
    void UpdateBalance();
    Engine::Routine ClearMessageLater(float seconds);

    std::vector<Engine::Ref<Velmor::SkinSystem::UI::UIPage>> _pages;
    Engine::Ref<Engine::Entity> _prevButton, _nextButton;
    Engine::Ref<Engine::Label> _coinsText;
    float _addCoinsAmount = 75;
    float _switchRandomizeDelay = 0.2f;  // s per highlight step
    Engine::Ref<Engine::Entity> _randomButton;
    Engine::Ref<Engine::Label> _messageText;  // why a purchase was refused (optional)
    Engine::Ref<Engine::Label> _balanceText;  // the coins held (optional)
    Engine::Subscription _balanceSub;
    float _messageSeconds = 2.0f;              // s the message stays
    EconomyManager::StoreContext _context = EconomyManager::StoreContext::Armory;
    int _currentIndex = 0;
    int _lastPrice = 0;  // of the purchase running
    std::shared_ptr<Velmor::SkinSystem::Skin> _landing;  // the car the purchase running won

    Velmor::Extensions::AsyncFunc<Selection> _selectionRoutine;
    Engine::RoutineHandle _messageRoutine;
    std::string _message;
    Engine::Ref<Engine::UIView> _view;
    Engine::Ref<Velmor::Currency::CurrencyManager> _currencyManager;
    Engine::Ref<Advertisement> _ads;
    Engine::Ref<EconomyManager> _economyManager;
    Engine::Ref<InterstitialController> _interstitialController;
    Engine::Ref<Velmor::SkinSystem::SkinSystem> _garageSkins;
    Engine::Ref<RewardReceiverHandler> _rewards;
    Engine::Ref<Velmor::Audio::AudioManager> _audioManager;
    Engine::Rgba _unaffordableColor{0.33f, 0.33f, 0.36f, 1};      // the random button with too few coins
    Engine::Rgba _unaffordableTextColor{0.72f, 0.72f, 0.75f, 1};  // its price and caption then
    Engine::Rgba _randomColor{1, 1, 1, 1}, _randomTextColor{1, 1, 1, 1};  // its own, from the content
    Engine::PrefsStore* _prefs = nullptr;  // the run's, kept alive by its container
};

}  // namespace Game
