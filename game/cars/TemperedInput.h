#pragma once
// An input component of a bot that takes the temper the roster draws for it
// (aggressive or calm) when the bot is spawned.
#include "engine/scene/Component.h"

namespace Game {

class TemperedInput : public Engine::Component {
public:
    virtual void Setup(bool isAggressive) = 0;
};

}  // namespace Game
