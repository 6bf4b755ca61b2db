#pragma once
// Stand-in for the social network's SDK: initialisation with a completion
// callback and a visibility callback, and the app-activation report. Tests
// can make the initialisation fail and play the SDK covering the game.
#include <functional>

namespace Game {

class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    using VisibilityCallback = std::function<void(bool gameShown)>;

    static bool IsInitialized();
    /// Initialises (at once in this stand-in) and calls onInit afterwards.
    static void Init(InitCallback onInit, VisibilityCallback onVisibility);
    static void ActivateApp();
    static int ActivationCount();

    /// The SDK shows (false) or removes (true) its own screens over the game.
    static void SimulateVisibilityForTest(bool gameShown);
    static void SetInitFailsForTest(bool fails);
    static void ResetForTest();
};

}  // namespace Game
