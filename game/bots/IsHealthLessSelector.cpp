/*
 * Turns current health into a percentage at each update and succeeds at or below the limit.
 */
#include "game/bots/IsHealthLessSelector.h"

#include "game/cars/Health.h"

namespace Game {

void IsHealthLessSelector::OnAwake() { _health = GetComponentInParent<Health>(); }

Engine::TaskStatus IsHealthLessSelector::OnUpdate() {
    // The maximum is the divisor below, so zero or less fails here first.
    if (!_health || _health->MaxAmount() <= 0) return Engine::TaskStatus::Failure;
    float percent = _health->Current() / _health->MaxAmount() * 100.0f;
    return percent <= HealthLimit ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
}

}  // namespace Game
