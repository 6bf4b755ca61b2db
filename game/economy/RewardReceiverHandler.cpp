/*
 * Gives skins and coins to the player from three entries: the extractor's Opened event, a chest,
 * or a skin passed in directly. Each skin goes through Unlock, which records it and marks it
 * available, and Granted follows once the reward is applied. Only the Opened path touches the
 * preview and the fillbox.
 */
#include "game/economy/RewardReceiverHandler.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "game/economy/ChestReward.h"
#include "game/economy/Fillbox.h"
#include "game/economy/SkinReward.h"
#include "game/skins/CarSkin.h"
#include "game/skins/SkinPreview.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/skinsystem/SkinSystem.h"

namespace Game {

void RewardReceiverHandler::Visit(Engine::SettingsVisitor& v) { v.Field("_softCurrencyType", _softCurrencyType); }

void RewardReceiverHandler::Inject(Engine::Container& c) {
    _skinPreviewer = c.Resolve<SkinPreview>();
    _rewardExtractor = c.Resolve<RewardExtractor>();
    _fillbox = c.Resolve<Fillbox>();
    _currencyManager = c.Resolve<Velmor::Currency::CurrencyManager>();
}

void RewardReceiverHandler::Start() {
    if (!_rewardExtractor) return LogError("No reward extractor bound: opened boxes give nothing");
    _openedSub = _rewardExtractor->Opened.Subscribe([this](const RewardList& rewards) { OnOpened(rewards); });
}

void RewardReceiverHandler::OnDestroy() { _openedSub.Reset(); }

void RewardReceiverHandler::OnOpened(const RewardList& rewards) {
    std::shared_ptr<SkinReward> first;
    for (const auto& reward : rewards)
        if ((first = std::dynamic_pointer_cast<SkinReward>(reward)) && first->Skin) break;
    // The loop overwrites first on each pass, so without a break it can end as null or as a reward
    // holding no skin.
    if (!first || !first->Skin) {
        LogWarning(rewards.empty() ? "The box gave no reward: no locked skin matches its rule or fallback; it stays full"
                                   : "The box gave no skin reward; it stays full");
        return;
    }
    // Must come before the lines below, which read _receivedSkin.
    Unlock(first->Skin);
    // Only a CarSkin has an object to show; other skins are unlocked without a preview.
    if (auto* car = dynamic_cast<const CarSkin*>(_receivedSkin.get()); car && _skinPreviewer) {
        if (auto tpl = car->SkinObject().Get()) _skinPreviewer->ChangeSkin(*tpl, false);
    }
    // Emptied only after a skin was unlocked, and before the events, so their listeners run with
    // the draw already settled.
    if (_fillbox) _fillbox->SetProgress(0);
    Granted.Invoke({"fillbox", _receivedSkin->Id(), 0});
    SkinUnlocked.Invoke();
}

// Callers check for null first, as the skin is dereferenced here.
void RewardReceiverHandler::Unlock(const std::shared_ptr<Velmor::SkinSystem::Skin>& skin) {
    _receivedSkin = skin;
    skin->SetAvailable(true);
}

void RewardReceiverHandler::ReceiveChest(const ChestReward& chest) {
    if (chest.RewardType() == ChestReward::RewardTypes::Coins) {
        auto* soft = _currencyManager ? _currencyManager->GetCurrency(_softCurrencyType.Name) : nullptr;
        // Returns before Granted, so coins that were not credited are not announced.
        if (!soft) return LogError("No soft currency: the chest's " + std::to_string(chest.CoinReward()) + " coins are lost");
        soft->Earn(static_cast<float>(chest.CoinReward()));
        Granted.Invoke({"chest", "", chest.CoinReward()});
        return;
    }
    const auto& skin = chest.SkinReward();
    if (!skin) return LogWarning("The chest's skin was never set up: it gives nothing");
    // The catalogue's own copy carries the owned flag; the chest may hold another one.
    std::shared_ptr<Velmor::SkinSystem::Skin> owned = skin;
    // Without a catalogue, or when it does not know the id, the chest's own copy is unlocked
    // instead.
    if (chest.SkinSystem)
        if (auto found = chest.SkinSystem->FindById(skin->Id())) owned = found;
    Unlock(owned);
    Granted.Invoke({"chest", owned->Id(), 0});
}

// Unlocks the very object passed in, with no catalogue lookup as in ReceiveChest, and does not
// raise SkinUnlocked.
void RewardReceiverHandler::ReceiveSkin(const std::shared_ptr<Velmor::SkinSystem::Skin>& skin, const std::string& source) {
    if (!skin) return LogWarning("No skin to give from " + source);
    Unlock(skin);
    Granted.Invoke({source, skin->Id(), 0});
}

}  // namespace Game
