#pragma once
// Each time it starts, picks a random health spawn point of the level; at each
// tick writes it into Target and succeeds, or fails while it has none.
#include "game/bots/KeptPointSelector.h"

namespace Game {

class HealthTargetSelector : public KeptPointSelector {
    WY_TASK(HealthTargetSelector)
public:
    HealthTargetSelector() : KeptPointSelector(Points::Health) {}
};

}  // namespace Game
