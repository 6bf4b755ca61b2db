#pragma once
// Hands rewards to the player. On the extractor's Opened it unlocks the first
// skin reward of the list (rewards of other kinds before it are passed over),
// shows it on the preview stand, empties the fillbox and raises SkinUnlocked.
// A list without any skin unlocks nothing and leaves the box full, with a
// warning. ReceiveChest gives a chest's coins or skin, ReceiveSkin a skin a
// screen offered. Granted is raised for
// every reward given, from either source.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/RewardExtractor.h"
#include "game/economy/RewardGrant.h"
#include "libs/currency/CurrencyType.h"

#include <memory>
#include <string>

namespace Velmor::SkinSystem {
class Skin;
class SkinSystem;
}  // namespace Velmor::SkinSystem
namespace Velmor::Currency {
class CurrencyManager;
}

namespace Game {

class SkinPreview;
class Fillbox;
class ChestReward;

class RewardReceiverHandler : public Engine::Component {
    WY_COMPONENT(RewardReceiverHandler)

public:
    Engine::Event<> SkinUnlocked;
    Engine::Event<const RewardGrant&> Granted;

    const std::shared_ptr<Velmor::SkinSystem::Skin>& ReceivedSkin() const { return _receivedSkin; }

    void OnOpened(const RewardList& rewards);
    /// Gives what a chest holds: its coins on the soft currency, or its skin.
    void ReceiveChest(const ChestReward& chest);
    /// Gives one skin won elsewhere (a screen's offer); `source` names it in Granted.
    void ReceiveSkin(const std::shared_ptr<Velmor::SkinSystem::Skin>& skin, const std::string& source);

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnDestroy() override;

private:
    void Unlock(const std::shared_ptr<Velmor::SkinSystem::Skin>& skin);

    Velmor::Currency::CurrencyType _softCurrencyType{"Soft"};
    Engine::Ref<SkinPreview> _skinPreviewer;
    Engine::Ref<RewardExtractor> _rewardExtractor;
    Engine::Ref<Fillbox> _fillbox;
    Engine::Ref<Velmor::Currency::CurrencyManager> _currencyManager;
    std::shared_ptr<Velmor::SkinSystem::Skin> _receivedSkin;
    Engine::Subscription _openedSub;
};

}  // namespace Game
