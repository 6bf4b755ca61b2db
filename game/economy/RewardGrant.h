#pragma once
// A reward handed to the player: from the fillbox or a chest, a skin or coins.
#include <string>

namespace Game {

struct RewardGrant {
    std::string source;  // "fillbox" or "chest"
    std::string skin;    // the skin's id, or empty
    int coins = 0;
};

}  // namespace Game
