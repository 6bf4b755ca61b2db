/*
 * Applies an item's damage to a car and then reports the outcome; the damage is dealt even without
 * an event list.
 */
#include "game/items/ItemEvents.h"

#include "game/cars/Car.h"

namespace Game {

void ItemEvents::Damage(ItemEvents* events, Car& target, float damage, Car* owner, std::string_view itemType) {
    DamageResult result = target.Damage(damage, owner);
    if (events) events->Damaged.Invoke(ItemHit{target, owner, std::string(itemType), damage, result.healthReduce, result.blocked});
}

}  // namespace Game
