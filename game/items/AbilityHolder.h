#pragma once
// A car's items: one installed item and at most one template waiting behind
// it. A pick-up into an empty holder installs at once (the item grows out of
// its attachment point in 0.5 s); a pick-up while an item is installed waits.
// Activate fires the installed item; when it completes it shrinks away in
// 0.5 s, is destroyed, and the waiting item, if any, is installed.
// The player's holder listens to the on-screen activation button; a bot's
// tree calls Activate directly.
#include "engine/content/Template.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

#include <deque>
#include <memory>
#include <string_view>

namespace Engine {
class TweenSystem;
class AudioMiddleware;
}  // namespace Engine

namespace Game {

class Car;
class CarItem;
class UIActivationButton;

class AbilityHolder : public Engine::Component {
    WY_COMPONENT(AbilityHolder)

public:
    static constexpr int MAX_ITEMS = 2;                     // installed plus waiting
    static constexpr float DISAPPEARANCE_DURATION = 0.5f;   // s
    static constexpr float APPEARANCE_DURATION = 0.5f;      // s
    static constexpr std::string_view UNKNOWN_ITEM = "Unknown";

    /// An item was installed on the player's car (never raised for bots).
    Engine::Event<CarItem&> ActiveAbilityChanged;
    /// A template is waiting behind the installed item (every car).
    Engine::Event<const Engine::Template&> NextAbilityChanged;

    /// Queues an item template; ignored while MAX_ITEMS templates wait already.
    void Attach(std::shared_ptr<const Engine::Template> item);
    /// Fires the installed item unless there is none or it is activated already.
    void Activate();

    /// An item is installed and not activated.
    bool IsAbilityExist() const;
    /// No room for another pick-up.
    bool IsMaxAbilitiesReached() const;
    /// The installed item's type, or "Unknown".
    std::string_view CurrentItemType() const;
    /// An item is installed and another waits.
    bool IsNextAbilityExist() const;
    CarItem* CurrentAbility() const { return _currentItem.Get(); }
    Engine::Entity* UpAttachPoint() const { return _upAttachPoint.Get(); }
    Engine::Entity* ForwardAttachPoint() const { return _forwardAttachPoint.Get(); }
    Engine::Entity* BackAttachPoint() const { return _backAttachPoint.Get(); }
    /// The templates waiting (the head is installed next).
    int QueuedCount() const { return static_cast<int>(_carAbilityQueue.size()); }
    const Engine::Template* NextAbility() const;
    /// The completed item is shrinking away.
    bool IsDisappearing() const { return _disappearing; }
    Car* GetCar() const { return _car.Get(); }

    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Entity& PointFor(std::string_view type);
    void HandleQueue();
    void InstallHead();
    void OnItemCompleted(CarItem& item);
    void FinishRemoval();
    Engine::Routine WaitThen(float seconds, int step);

    // Collaborators
    Engine::Ref<UIActivationButton> _activationButton;
    Engine::Container* _diContainer = nullptr;  // the container that injected the car
    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Ref<Engine::AudioMiddleware> _audio;

    // State
    Engine::Ref<Engine::Entity> _forwardAttachPoint;
    Engine::Ref<Engine::Entity> _upAttachPoint;
    Engine::Ref<Engine::Entity> _backAttachPoint;
    std::deque<std::shared_ptr<const Engine::Template>> _carAbilityQueue;
    Engine::Ref<CarItem> _currentItem;
    Engine::Ref<Car> _car;
    Engine::Subscription _completedSub;
    Engine::Subscription _buttonSub;
    Engine::RoutineHandle _removal;  // the disappearance's end when no tween system runs
    bool _disappearing = false;
    bool _activationStarted = false;  // the installed item was activated (it may still be turning into pose)
};

}  // namespace Game
