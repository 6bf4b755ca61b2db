#pragma once
// Each time it starts, picks a random item spawn point of the level; at each
// tick writes it into Target and succeeds, or fails while it has none.
#include "game/bots/KeptPointSelector.h"

namespace Game {

class AbilityTargetSelector : public KeptPointSelector {
    WY_TASK(AbilityTargetSelector)
public:
    AbilityTargetSelector() : KeptPointSelector(Points::Items) {}
};

}  // namespace Game
