#pragma once
// Onboarding lasts until the player has opened a given number of fillbox
// boxes: true (still onboarding) while RoundsPassed is below that number.
#include "engine/scene/Ref.h"
#include "game/flow/ConditionChecker.h"

namespace Game {

class Fillbox;

class OnboardingConditionChecker : public ConditionChecker {
    WY_COMPONENT(OnboardingConditionChecker)

public:
    bool CheckCondition() override;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;

private:
    int _onboardingCompletetionRoundNum = 1;
    Engine::Ref<Fillbox> _fillbox;
};

}  // namespace Game
