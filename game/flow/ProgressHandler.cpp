/*
 * Tracks an amount against a maximum and tells listeners through events when it changes or fills
 * up; arrow requests are passed on the same way.
 */
#include "game/flow/ProgressHandler.h"

#include "engine/math/Math.h"

namespace Game {

float ProgressHandler::Percent() const {
    // Also covers the time before SetupLevel.
    if (_max <= 0) return 0;
    return Engine::Math::Clamp01(_current / _max);
}

void ProgressHandler::SetupLevel(float max) {
    _max = max;
    _current = 0;
    ProgressChanged.Invoke();
}

void ProgressHandler::SetAmount(float amount) {
    _current = amount;
    ProgressChanged.Invoke();
    if (Percent() >= 1) ProgressReached.Invoke();
}

void ProgressHandler::ShowArrowTo(Engine::Entity& target) { ArrowShowed.Invoke(target); }

void ProgressHandler::HideArrow() { ArrowHided.Invoke(); }

}  // namespace Game
