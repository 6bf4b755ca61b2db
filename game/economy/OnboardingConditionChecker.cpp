/*
 * Compares the fillbox's count of opened boxes with a limit from the settings.
 */
#include "game/economy/OnboardingConditionChecker.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "game/economy/Fillbox.h"

namespace Game {

void OnboardingConditionChecker::Visit(Engine::SettingsVisitor& v) {
    v.Field("_onboardingCompletetionRoundNum", _onboardingCompletetionRoundNum, Engine::FieldDomain::AtLeast(0));
}

void OnboardingConditionChecker::Inject(Engine::Container& c) { _fillbox = c.Resolve<Fillbox>(); }

// With a limit of 1 this is true at round 0 and false once the first box is opened; a limit of 0
// skips onboarding.
bool OnboardingConditionChecker::CheckCondition() {
    if (!_fillbox) {
        LogError("No fillbox bound: onboarding is over");
        return false;
    }
    return _fillbox->RoundsPassed() < _onboardingCompletetionRoundNum;
}

}  // namespace Game
