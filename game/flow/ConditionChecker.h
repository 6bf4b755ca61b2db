#pragma once
// A yes/no condition content can point at (the level system's onboarding rule).
#include "engine/scene/Component.h"

namespace Game {

class ConditionChecker : public Engine::Component {
public:
    /// The name content errors use for any checker.
    static constexpr std::string_view TYPE = "ConditionChecker";

    virtual bool CheckCondition() = 0;
};

}  // namespace Game
