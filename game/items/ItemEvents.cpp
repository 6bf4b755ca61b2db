#include "game/items/ItemEvents.h"

#include "game/cars/Car.h"

namespace Game {

void ItemEvents::Damage(Car& target, float damage, Car* owner, std::string_view itemType) {
    float taken = 0;
    bool blocked = false;
    {
        // The car reports what its rule made of the hit; read it for the report.
        auto watch = Car::Hit.Subscribe([&](const CarHit& hit) {
            if (&hit.car != &target) return;
            taken = hit.healthReduce;
            blocked = hit.blocked;
        });
        target.Damage(damage, owner);
    }
    Damaged.Invoke(ItemHit{target, owner, std::string(itemType), damage, taken, blocked});
}

}  // namespace Game
