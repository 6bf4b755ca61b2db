/*
 * Keeps the SDK's whole state in one static object shared by every call, so it outlives the
 * callers and carries over until it is reset.
 */
#include "game/services/SocialSdk.h"

namespace Game {
namespace {
struct SdkState {
    bool initialized = false;
    bool initFails = false;
    int activations = 0;
    SocialSdk::VisibilityCallback visibility;
};
SdkState& State() {
    static SdkState s;
    return s;
}
}  // namespace

bool SocialSdk::IsInitialized() { return State().initialized; }

void SocialSdk::Init(InitCallback onInit, VisibilityCallback onVisibility) {
    State().visibility = std::move(onVisibility);
    if (!State().initFails) State().initialized = true;
    // Runs after a failed start too, so the callback has to ask IsInitialized for the outcome. A
    // null callback is skipped.
    if (onInit) onInit();
}

void SocialSdk::ActivateApp() { ++State().activations; }
int SocialSdk::ActivationCount() { return State().activations; }

void SocialSdk::SimulateVisibilityForTest(bool gameShown) {
    if (State().visibility) State().visibility(gameShown);
}
void SocialSdk::SetInitFailsForTest(bool fails) { State().initFails = fails; }
void SocialSdk::ResetForTest() { State() = SdkState{}; }

}  // namespace Game
