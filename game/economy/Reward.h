#pragma once
// A concrete thing a draw gave the player.
#include <string>

namespace Game {

class Reward {
public:
    virtual ~Reward() = default;
    virtual std::string Type() const = 0;
};

}  // namespace Game
