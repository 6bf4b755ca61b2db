/*
 * Carries a car's items from waiting template to mounted item to removal. Attach puts a template
 * in the queue, and HandleQueue installs the head once no item is mounted. The mounted item is
 * started by Activate, and its Completed event begins the shrinking that ends in FinishRemoval,
 * which destroys it and turns to the queue again. _activationStarted and _disappearing keep an
 * item from being started or removed twice along the way.
 */
#include "game/items/AbilityHolder.h"

#include "game/items/CarItemKinds.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/cars/Car.h"
#include "game/items/CarItem.h"
#include "game/items/ItemSpawn.h"
#include "game/items/UIActivationButton.h"

namespace Game {

void AbilityHolder::Inject(Engine::Container& c) {
    _activationButton = c.Resolve<UIActivationButton>();
    _diContainer = &c;
    _tweens = c.Resolve<Engine::TweenSystem>();
    _audio = c.Resolve<Engine::AudioMiddleware>();
}

void AbilityHolder::Awake() {
    Engine::Entity& e = GetEntity();
    _forwardAttachPoint = e.FindChild("Group/Body/Forward");
    _upAttachPoint = e.FindChild("Group/Body/Up");
    _backAttachPoint = e.FindChild("Group/Body/Back");
    _car = GetComponent<Car>();
}

void AbilityHolder::Start() {
    // Only the player's car listens to the button; on other cars, Activate has to be called
    // directly.
    if (!_car || !_car->IsPlayer()) return;
    if (!_activationButton) _activationButton = GetScene().FindComponent<UIActivationButton>(true);
    if (_activationButton) _buttonSub = _activationButton->Activated.Subscribe([this] { Activate(); });
}

void AbilityHolder::OnDestroy() {
    // The tweens carry this holder as their target, and the removal tween calls back into it, so
    // they must end before it goes.
    if (_tweens) _tweens->KillByTarget(this);
    _buttonSub.Reset();
    _completedSub.Reset();
}

// Reads ------------------------------------------------------------------------

bool AbilityHolder::IsAbilityExist() const { return _currentItem && !_currentItem->IsActivated(); }

bool AbilityHolder::IsMaxAbilitiesReached() const {
    // Full means two waiting, or one waiting behind a mounted item. A mounted item alone still
    // leaves room.
    return _carAbilityQueue.size() > 1 || (_carAbilityQueue.size() == 1 && _currentItem);
}

std::string_view AbilityHolder::CurrentItemType() const {
    return _currentItem ? _currentItem->Type() : UNKNOWN_ITEM;
}

bool AbilityHolder::IsNextAbilityExist() const { return _currentItem && !_carAbilityQueue.empty(); }

const Engine::Template* AbilityHolder::NextAbility() const {
    return _carAbilityQueue.empty() ? nullptr : _carAbilityQueue.front().get();
}

// Queue ------------------------------------------------------------------------

void AbilityHolder::Attach(std::shared_ptr<const Engine::Template> item) {
    if (!item) return;
    // The limit counts waiting templates only, as InstallHead takes the mounted one off the queue.
    // A template over the limit is dropped without a message.
    if (static_cast<int>(_carAbilityQueue.size()) >= MAX_ITEMS) return;
    _carAbilityQueue.push_back(std::move(item));
    HandleQueue();
}

void AbilityHolder::HandleQueue() {
    if (_carAbilityQueue.empty()) return;
    // Nothing installed: the head comes up, however many wait (a holder with two
    // templates waiting and none installed would otherwise never move again).
    if (!_currentItem) {
        InstallHead();
        // InstallHead has removed the head by now, so the front is the item that follows the
        // mounted one.
        if (_currentItem && !_carAbilityQueue.empty()) NextAbilityChanged.Invoke(*_carAbilityQueue.front());
        return;
    }
    NextAbilityChanged.Invoke(*_carAbilityQueue.front());
}

Engine::Entity& AbilityHolder::PointFor(std::string_view type) {
    Engine::Entity& self = GetEntity();
    // A car model without the wanted attachment point carries the item on its own root.
    auto orSelf = [&](const Engine::Ref<Engine::Entity>& p) -> Engine::Entity& { return p ? *p.Get() : self; };
    if (const CarItemKind* kind = CarItemKindOfType(type)) switch (kind->mount) {
            case ItemMount::Up: return orSelf(_upAttachPoint);
            case ItemMount::Forward: return orSelf(_forwardAttachPoint);
            case ItemMount::Back: return orSelf(_backAttachPoint);
            case ItemMount::Body: return self;
        }
    LogWarning("Can't get position of '" + std::string(type) + "' CarItem type!");
    return self;
}

void AbilityHolder::InstallHead() {
    // Whatever sits on the attachment points makes room for the new item.
    for (auto* point : {_forwardAttachPoint.Get(), _upAttachPoint.Get(), _backAttachPoint.Get()})
        if (point)
            for (Engine::Entity* child : point->Children())
                if (!child->IsDestroying()) GetScene().Destroy(*child);

    // The local pointer keeps the template alive after its queue entry is gone.
    std::shared_ptr<const Engine::Template> tpl = std::move(_carAbilityQueue.front());
    _carAbilityQueue.pop_front();

    // Built on the car, injected, then moved onto the point of its type with its local pose.
    Engine::Entity* e = ItemSpawn::Spawn(*this, *tpl, &GetEntity(), _diContainer);
    CarItem* item = e ? e->GetComponent<CarItem>() : nullptr;
    if (!item) {
        if (e) {
            LogError("'" + tpl->Path() + "' has no CarItem component: nothing is installed");
            GetScene().Destroy(*e);
        }
        // The unusable template has already left the queue, so this tries the next one; each
        // attempt shortens the queue, which ends the recursion.
        HandleQueue();
        return;
    }
    Engine::Entity& parent = PointFor(item->Type());
    if (&parent != &GetEntity()) e->SetParent(&parent, false);
    _currentItem = item;
    _activationStarted = false;

    Engine::Transform& t = e->GetTransform();
    // Read before the scale is set to zero, so that the tween grows the item back to its
    // template's own size. Without a tween system the item appears at full size at once.
    const Engine::Vec3 scale = t.LocalScale();
    if (_tweens) {
        t.SetLocalScale({0, 0, 0});
        Engine::TransformTweens::Scale(*_tweens, t, scale, APPEARANCE_DURATION)
            .SetEase(Engine::Ease::OutBack)
            .SetTarget(this);
    }

    _completedSub = item->Completed.Subscribe([this](CarItem& done) { OnItemCompleted(done); });
    if (_car && _car->IsPlayer()) ActiveAbilityChanged.Invoke(*item);
}

// Activation and removal --------------------------------------------------------

void AbilityHolder::Activate() {
    // One activation, one sound: an item turning into pose or shrinking away is not activated again.
    if (!_currentItem || _currentItem->IsActivated() || _activationStarted || _disappearing) return;
    // Set before Activate runs, since IsActivated may not be true yet while the item turns into
    // pose. InstallHead clears it for the next item.
    _activationStarted = true;
    if (_audio) _audio->PlayAt("BonusUse", GetEntity(), 1.0f);
    _currentItem->Activate();
}

void AbilityHolder::OnItemCompleted(CarItem&) {
    _completedSub.Reset();
    // A removal under way is not started again, so the item is destroyed and the queue advanced
    // once.
    if (!_currentItem || _disappearing) return;
    _disappearing = true;
    Engine::Transform& t = _currentItem->GetTransform();
    if (_tweens) {
        Engine::TransformTweens::Scale(*_tweens, t, Engine::Vec3{0, 0, 0}, DISAPPEARANCE_DURATION)
            .SetEase(Engine::Ease::InBack)
            .SetTarget(this)
            .OnComplete([this] { FinishRemoval(); });
    } else {
        // Without tweens the item stays for the same duration at its full size and is then
        // removed.
        _removal = StartRoutine(WaitThen(DISAPPEARANCE_DURATION, 0));
    }
}

Engine::Routine AbilityHolder::WaitThen(float seconds, int) {
    co_await Engine::WaitSeconds{seconds};
    FinishRemoval();
}

void AbilityHolder::FinishRemoval() {
    _disappearing = false;
    if (CarItem* item = _currentItem.Get()) GetScene().Destroy(item->GetEntity());
    // The reference must be empty before HandleQueue runs, which would otherwise take the slot as
    // occupied and only announce the next item instead of installing it.
    _currentItem.Reset();
    HandleQueue();
}

}  // namespace Game
