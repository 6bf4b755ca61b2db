#pragma once
// The progress box's reward: the receive button of the death screen sends
// "receive-clicked", which opens the full box (the reward handler unlocks the
// car it gave and empties the box) and shows this panel with that car. USE
// and CONTINUE go back to the menu ("ToMenu").
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/RewardExtractor.h"

namespace Engine {
class Entity;
class Label;
class UIImage;
class UIView;
}  // namespace Engine

namespace Game {

class EventUIDispatcher;
class Fillbox;
class GameController;

class UIRewardExtraction : public Engine::Component {
    WY_COMPONENT(UIRewardExtraction)

public:
    static constexpr const char* RECEIVE_EVENT = "receive-clicked";

    void OnUseClick();
    void OnContinueClick();
    /// Opens the progress box when it is full (the receive button's event).
    void OpenBox();

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnOpened(const RewardList& rewards);
    void Leave();

    Engine::Ref<Engine::Entity> _storeElementHolder;
    Engine::Ref<Engine::Entity> _noElementsText;
    Engine::Ref<Engine::UIImage> _rewardIcon;
    Engine::Ref<Engine::Label> _rewardName;
    Engine::Ref<RewardExtractor> _extractor;
    Engine::Ref<EventUIDispatcher> _dispatcher;
    Engine::Ref<GameController> _gameController;
    Engine::Ref<Fillbox> _fillbox;
    Engine::Ref<Engine::UIView> _view;
    Engine::Subscription _openedSub;
};

}  // namespace Game
