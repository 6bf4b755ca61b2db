#pragma once
// The items' events of one match, one list for every car, so that the trace,
// the debug tools and tests see what items do without holding any of them.
// The match binds one in its container; items resolve it in Inject.
#include "engine/events/Event.h"

#include <string>

namespace Game {

class Car;
class CarItem;

/// A car took an item from a spawn point.
struct ItemPickup {
    Car& car;
    std::string itemType;      // "Minigun" ... ("Unknown" for a template without an item)
    std::string templatePath;  // content path of the item template
};

/// An item hit a car through the car's damage rule.
struct ItemHit {
    Car& target;
    Car* owner;            // the carrier of the item (none once it is gone)
    std::string itemType;  // "Minigun", "Cannon", "Saw", "Bomb"
    float damage;          // asked for
    float healthReduce;    // taken (0 when blocked by the shield or spawn protection)
    bool blocked;
};

/// A cannon rocket's end: what it struck ("car", "wall", "ground", "prop", or "range" when it flew
/// out of the arena), so a run tells how often rockets find a car.
struct RocketEnd {
    std::string hit;
    float x, z;  // m, where it exploded
};

/// A health pack was taken.
struct AidPickup {
    Car& car;
    float restoreAmount;  // health restored (before the cap at the maximum)
};

class ItemEvents {
public:
    Engine::Event<const ItemPickup&> PickedUp;
    Engine::Event<const AidPickup&> AidPickedUp;
    /// An item started its work (the minigun once its barrel is in firing pose).
    Engine::Event<CarItem&> Activated;
    Engine::Event<CarItem&> Completed;
    Engine::Event<const ItemHit&> Damaged;
    Engine::Event<const RocketEnd&> RocketEnded;

    /// Damages `target` through its damage rule on behalf of an item and
    /// reports what the rule did on `events` (when there are any).
    static void Damage(ItemEvents* events, Car& target, float damage, Car* owner, std::string_view itemType);
};

}  // namespace Game
