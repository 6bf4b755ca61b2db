/*
 * Runs the skin store: paging, the coin balance, coins for a watched video, and the purchase of a
 * random locked skin from the open page. A purchase goes from OnRandomButtonClicked through Pay to
 * SelectionRoutine and Land, and it is paid and saved before the highlight starts, so the
 * highlight only reveals a result already fixed. _landing keeps the won skin so that OnDisable can
 * finish an interrupted reveal. Price, balance and the locked tiles all feed the random button,
 * which is why UpdateRandomButton is called after each of them may have changed.
 */
#include "game/store/UISkinStorePage.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/scene/Entity.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "game/economy/RewardReceiverHandler.h"
#include "game/flow/InterstitialController.h"
#include "game/services/Advertisement.h"
#include "game/store/UIPage.h"
#include "game/store/UIPageSkinRepresent.h"
#include "libs/audio/AudioManager.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/extensions/RandomExtensions.h"
#include "libs/skinsystem/SkinSystem.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Velmor::Extensions::RandomExtensions;

// The Selection is moved into the coroutine by value, so its tile references stay valid objects
// across the waits.
UISkinStorePage::UISkinStorePage()
    : _selectionRoutine(*this, [this](Selection selection) { return SelectionRoutine(std::move(selection)); }) {}
UISkinStorePage::~UISkinStorePage() = default;

void UISkinStorePage::Visit(Engine::SettingsVisitor& v) {
    v.Field("_pages", _pages);
    v.Field("_prevButton", _prevButton);
    v.Field("_nextButton", _nextButton);
    v.Field("_coinsText", _coinsText);
    v.Field("_addCoinsAmount", _addCoinsAmount);
    v.Field("_switchRandomizeDelay", _switchRandomizeDelay);
    v.Field("_randomButton", _randomButton);
    v.Field("_messageText", _messageText);
    v.Field("_messageSeconds", _messageSeconds);
    v.Field("_balanceText", _balanceText);
    v.Field("_context", _context);
    v.Field("_unaffordableColor", _unaffordableColor);
    v.Field("_unaffordableTextColor", _unaffordableTextColor);
}

void UISkinStorePage::Inject(Engine::Container& c) {
    _currencyManager = c.Resolve<Velmor::Currency::CurrencyManager>();
    _ads = c.Resolve<Advertisement>();
    _economyManager = c.Resolve<EconomyManager>();
    _interstitialController = c.Resolve<InterstitialController>();
    _garageSkins = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    _rewards = c.Resolve<RewardReceiverHandler>();
    _prefs = c.Resolve<Engine::PrefsStore>();
    _audioManager = c.Resolve<Velmor::Audio::AudioManager>();
}

void UISkinStorePage::Awake() {
    _view = GetComponent<Engine::UIView>();
    // The button's own colours are remembered before UpdateRandomButton first paints over them; it
    // needs them to undo the unaffordable look.
    if (Engine::Entity* button = _randomButton.Get()) {
        if (auto* image = button->GetComponent<Engine::UIImage>()) _randomColor = image->Color();
        if (auto* label = button->GetComponentInChildren<Engine::Label>(true)) _randomTextColor = label->Color();  // all alike
    }
    // Rounded for display only: an amount of 49.6 reads "+50", while OnAdWatched earns the
    // unrounded value.
    if (Engine::Label* coins = _coinsText.Get())
        coins->SetText("+" + std::to_string(static_cast<int>(std::lround(_addCoinsAmount))) + "<sprite=0>");
}

// The first OnEnable stops at the HasStarted check, so it is run again here to subscribe to the
// balance and show it.
void UISkinStorePage::Start() { OnEnable(); }

void UISkinStorePage::OnEnable() {
    UpdateRandomButton();
    // The currencies are loaded by the economy, which may come to life after the screens.
    if (!HasStarted()) return;
    _balanceSub.Reset();
    if (auto* soft = _currencyManager ? _currencyManager->GetCurrency(SOFT) : nullptr)
        _balanceSub = soft->Updated.Subscribe([this](float) {
            UpdateBalance();
            UpdateRandomButton();
        });
    UpdateBalance();
}

// IsProcessing has to be read before Stop. The skin is already paid for at this point, and since
// Land will not run any more, the catalogue is told directly. Dropping the balance subscription is
// matched by a new one in OnEnable.
void UISkinStorePage::OnDisable() {
    // Leaving during the highlight: the won car is selected as if it had landed.
    if (_selectionRoutine.IsProcessing() && _garageSkins)
        if (_landing) _garageSkins->SelectSkin(_landing);
    _selectionRoutine.Stop();
    _balanceSub.Reset();
}

// Rounds down, so 99.9 coins read 99 and the label never shows a coin the player does not fully
// have.
void UISkinStorePage::UpdateBalance() {
    Engine::Label* label = _balanceText.Get();
    auto* soft = _currencyManager ? _currencyManager->GetCurrency(SOFT) : nullptr;
    if (label && soft) label->SetText("<sprite=0> " + std::to_string(static_cast<int>(std::floor(soft->Amount()))));
}

void UISkinStorePage::Show() {
    if (Engine::UIView* view = _view.Get()) view->Show(false);
}

void UISkinStorePage::Hide() {
    if (Engine::UIView* view = _view.Get()) view->Hide(false);
}

Velmor::SkinSystem::UI::UIPage* UISkinStorePage::CurrentPage() const {
    if (_currentIndex < 0 || _currentIndex >= PageCount()) return nullptr;
    return _pages[static_cast<size_t>(_currentIndex)].Get();
}

// In the garage context the price depends on how many skins are already owned: with 3 available,
// the cost of thing number 3 is asked for. In other contexts the number stays 0. Callers must
// handle an empty result, which means that nothing can be sold.
std::optional<int> UISkinStorePage::Price() const {
    int thingNum = 0;
    if (_context == EconomyManager::StoreContext::Garage && _garageSkins)
        thingNum = static_cast<int>(Velmor::SkinSystem::SkinSystem::FilterByAvailability(
                                        Velmor::SkinSystem::Availability::Available, _garageSkins->GetSkins())
                                        .size());
    if (!_economyManager) return std::nullopt;
    return _economyManager->GetThingCost(thingNum, _context);
}

bool UISkinStorePage::IsRandomButtonShown() const {
    const Engine::Entity* button = _randomButton.Get();
    return button && button->ActiveSelf();
}

// The button shows only while the open page has a locked skin. Colours and price are refreshed
// even when it is hidden, so they are right when it comes back; a missing price reads "-".
void UISkinStorePage::UpdateRandomButton() {
    Engine::Entity* button = _randomButton.Get();
    if (!button) return;
    Velmor::SkinSystem::UI::UIPage* page = CurrentPage();
    button->SetActive(page && !page->LockedRepresents().empty());
    // Too few coins: the button stays (a tap says how many are missing) but looks out of reach.
    const bool affordable = !HasStarted() || IsRandomAffordable();  // the coins load with the economy, after the screens
    if (auto* image = button->GetComponent<Engine::UIImage>()) image->SetColor(affordable ? _randomColor : _unaffordableColor);
    for (Engine::Label* label : button->GetComponentsInChildren<Engine::Label>(true))
        label->SetColor(affordable ? _randomTextColor : _unaffordableTextColor);
    if (auto* label = button->GetComponentInChildren<Engine::Label>(true))
        label->SetText("<size=150%><sprite=0></size>\n" + (Price() ? std::to_string(*Price()) : std::string("-")));
}

// A missing currency or price counts as not affordable.
bool UISkinStorePage::IsRandomAffordable() const {
    auto* soft = _currencyManager ? _currencyManager->GetCurrency(SOFT) : nullptr;
    const std::optional<int> price = Price();
    return soft && price && soft->IsEnough(static_cast<float>(*price));
}

// The index is stored unchecked; one out of range makes CurrentPage null, which hides the random
// button. PageOpened fires last, when the arrows and the button already fit the new page, and it
// fires even if the page was open before.
void UISkinStorePage::OpenPage(int num) {
    _currentIndex = num;
    if (Engine::Entity* prev = _prevButton.Get()) prev->SetActive(_currentIndex > 0);
    if (Engine::Entity* next = _nextButton.Get()) next->SetActive(_currentIndex < PageCount() - 1);
    UpdateRandomButton();
    PageOpened.Invoke(num);
}

// On the last of 3 pages this gives min(3, 2) = 2 and opens the same page again; the inner max
// keeps the index at 0 when there are no pages.
void UISkinStorePage::SwitchNext() { OpenPage(std::min(_currentIndex + 1, std::max(PageCount() - 1, 0))); }

void UISkinStorePage::SwitchPrev() { OpenPage(std::max(_currentIndex - 1, 0)); }

// The given page is left out because it has already updated itself; passing null refills them all.
void UISkinStorePage::Refill(const Velmor::SkinSystem::UI::UIPage* page) {
    for (const auto& ref : _pages)
        if (Velmor::SkinSystem::UI::UIPage* other = ref.Get(); other && other != page) other->ReFill();
    UpdateRandomButton();
}

// Taps during a running highlight are ignored, so _landing and _lastPrice belong to one purchase
// at a time. Every check that can refuse comes before Pay, so a refusal leaves coins and skins
// untouched.
void UISkinStorePage::OnRandomButtonClicked() {
    if (_selectionRoutine.IsProcessing()) return;
    Velmor::SkinSystem::UI::UIPage* page = CurrentPage();
    if (!page) return;
    std::vector<UIPageSkinRepresent*> locked;
    for (UIPageSkinRepresent* tile : page->LockedRepresents())
        if (tile && tile->GetSkin()) locked.push_back(tile);
    // Nothing left to win on this page: the button is hidden, and a call anyway costs nothing.
    if (locked.empty()) return;
    // A price past what coins can pay (or none at all) sells nothing: never a car for a wrapped or negative sum.
    const std::optional<int> priced = Price();
    if (!priced) {
        LogError("No price for the next car (see the economy's start cost and factor): the store sells nothing");
        ShowMessage("This car cannot be bought");
        return;
    }
    const int price = *priced;
    auto* soft = _currencyManager ? _currencyManager->GetCurrency(SOFT) : nullptr;
    if (!soft) return LogError("No soft currency: the store cannot sell");
    if (!soft->IsEnough(static_cast<float>(price))) {
        // The balance is rounded down as in UpdateBalance, so the numbers agree: a price of 300
        // with 120.5 coins gives 300 - 120 = 180 missing.
        const int missing = price - static_cast<int>(std::floor(soft->Amount()));
        ShowMessage("Not enough coins: " + std::to_string(missing) + " more <sprite=0> needed");
        PurchaseRefused.Invoke(price, soft->Amount());
        return;
    }
    // The winner is drawn before paying because Pay saves the coins and this very skin together.
    UIPageSkinRepresent* chosen = RandomExtensions::RandomElement(locked);
    if (!Pay(*soft, price, *chosen->GetSkin())) {
        ShowMessage("The purchase could not be saved: no coins were taken");
        return;
    }
    _lastPrice = price;
    if (Velmor::Audio::AudioManager* audio = _audioManager.Get()) audio->PlayOnce(PURCHASE_SOUND);
    // Set before the routine starts, so that OnDisable can select the skin however early the store
    // is left.
    _landing = chosen->GetSkin();
    Selection selection{{}, Engine::Ref<UIPageSkinRepresent>(chosen)};
    for (UIPageSkinRepresent* tile : locked) selection.tiles.emplace_back(tile);
    _selectionRoutine.Start(std::move(selection));
}

// Returns true only once both changes are saved. A failed commit leaves the coins and the skin
// changed in memory, so both are put back by hand: 500 coins at a price of 300 go to 200 and
// return to 500.
bool UISkinStorePage::Pay(Velmor::Currency::Currency& soft, int price, Velmor::SkinSystem::Skin& won) {
    // A crash between the two writes keeps both old values: never coins spent and no car, nor the reverse.
    Engine::PrefsTransaction together(_prefs);
    soft.Spend(static_cast<float>(price));
    won.SetAvailable(true);
    if (together.Commit()) return true;
    LogError("Could not save the purchase of '" + won.Id() + "': the coins are given back");
    won.SetAvailable(false);
    soft.Earn(static_cast<float>(price));
    return false;
}

// Plays the highlight for a skin that is already owned. The purchase and the grant are announced
// first, before any wait, so listeners hear of them even if the store is closed midway.
Engine::Routine UISkinStorePage::SelectionRoutine(Selection selection) {
    std::vector<UIPageSkinRepresent*> live;
    for (const auto& ref : selection.tiles)
        if (UIPageSkinRepresent* tile = ref.Get()) live.push_back(tile);
    UIPageSkinRepresent* chosen = selection.won.Get();
    if (!chosen) co_return;
    // Holding the skin itself keeps it alive for Land, even if its tile is destroyed during a
    // wait.
    std::shared_ptr<Velmor::SkinSystem::Skin> won = chosen->GetSkin();
    UpdateRandomButton();
    Purchased.Invoke(*won, _lastPrice);
    if (RewardReceiverHandler* rewards = _rewards.Get()) rewards->Granted.Invoke({"store", won->Id(), 0});
    // Frames are cleared on all pages so that the moving highlight is the only one to be seen.
    for (const auto& ref : _pages)
        if (Velmor::SkinSystem::UI::UIPage* page = ref.Get())
            for (const auto& t : page->Represents())
                if (UIPageSkinRepresent* tile = t.Get()) tile->Deselect();
    Engine::Ref<UIPageSkinRepresent> target(chosen);
    // The winner stays out of the shuffle, so each other tile lights up at most once and the
    // winner comes last. With 4 locked tiles and a delay of 0.1 s, three tiles flash over 0.3 s; a
    // single locked tile lands at once.
    if (live.size() > 1) {
        std::vector<UIPageSkinRepresent*> others;
        for (UIPageSkinRepresent* tile : live)
            if (tile != chosen) others.push_back(tile);
        Tiles order;
        for (UIPageSkinRepresent* tile : RandomExtensions::Shuffle(others)) order.emplace_back(tile);
        UIPageSkinRepresent* previous = nullptr;
        for (const auto& ref : order) {
            UIPageSkinRepresent* tile = ref.Get();
            if (!tile) continue;
            if (previous) previous->Deselect();
            tile->Select();
            if (tile->GetSkin()) Highlighted.Invoke(*tile->GetSkin());
            previous = tile;
            // A tile may be destroyed during the wait, so the plain pointer is read back from a
            // reference afterwards and is null if the tile is gone.
            Engine::Ref<UIPageSkinRepresent> keep(previous);
            co_await Engine::WaitRealSeconds{_switchRandomizeDelay};
            previous = keep.Get();
        }
        if (previous) previous->Deselect();
    }
    Highlighted.Invoke(*won);
    Land(won);
}

// Tiles are matched by skin and not by the tile that was drawn, since a refill during the
// highlight may have replaced it. If no page holds the skin, the catalogue selects it directly.
void UISkinStorePage::Land(const std::shared_ptr<Velmor::SkinSystem::Skin>& won) {
    // The won car's own page selects it, whichever page is open by now (the player may
    // have paged away during the highlight); the other pages are drawn again as owned.
    for (const auto& ref : _pages)
        if (Velmor::SkinSystem::UI::UIPage* page = ref.Get())
            for (const auto& t : page->Represents())
                if (UIPageSkinRepresent* tile = t.Get(); tile && tile->GetSkin() == won) {
                    page->SelectRepresent(*tile);
                    Refill(page);
                    return;
                }
    if (_garageSkins) _garageSkins->SelectSkin(won);
}

void UISkinStorePage::ShowMessage(std::string text) {
    _message = std::move(text);
    if (Engine::Label* label = _messageText.Get()) {
        label->SetText(_message);
        label->GetEntity().SetActive(true);
    }
    // The earlier timer has to stop first, or it would clear the new message too soon: with 2 s
    // per message, one shown 1.5 s after another would vanish after 0.5 s.
    StopRoutine(_messageRoutine);
    _messageRoutine = StartRoutine(ClearMessageLater(_messageSeconds));
}

Engine::Routine UISkinStorePage::ClearMessageLater(float seconds) {
    co_await Engine::WaitRealSeconds{seconds};
    _message.clear();
    if (Engine::Label* label = _messageText.Get()) label->GetEntity().SetActive(false);
}

// Nothing is earned here; the coins come from OnAdWatched once the video reports back.
void UISkinStorePage::OnAddCoinsButtonClick() {
    Advertisement* ads = _ads.Get();
    if (!ads) return LogWarning("No ad manager: no video to watch for coins");
    // The video may end after the store is gone: the reward goes nowhere then.
    Engine::Ref<UISkinStorePage> self(this);
    ads->ShowRewardedVideo([self] {
        if (UISkinStorePage* store = self.Get()) store->OnAdWatched();
    }, nullptr, nullptr, VIDEO_PLACEMENT);
}

// The currency gets the exact amount, while the grant event carries whole coins and an empty
// string where a purchase puts the skin's id.
void UISkinStorePage::OnAdWatched() {
    if (auto* soft = _currencyManager ? _currencyManager->GetCurrency(SOFT) : nullptr) soft->Earn(_addCoinsAmount);
    if (InterstitialController* pacing = _interstitialController.Get()) pacing->TrackRewarded();
    if (RewardReceiverHandler* rewards = _rewards.Get())
        rewards->Granted.Invoke({"store", "", static_cast<int>(std::lround(_addCoinsAmount))});
}

}  // namespace Game
