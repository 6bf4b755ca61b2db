#pragma once
// The panel's "wipe all data" button: empties the store, saves it and quits,
// so every saved setting of the game is back to its default at the next launch.
#include "engine/events/Subscription.h"
#include "libs/debugtool/DebugToolBehaviour.h"

namespace Engine {
class PrefsStore;
}

namespace Velmor::DebugTool {

struct QuitHook;

class WipeAllDataAndQuit : public DebugToolBehaviour {
    WY_COMPONENT(WipeAllDataAndQuit)
public:
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnButtonClick();
    /// Empties and saves `prefs`, then quits through `quit` (when there is one).
    static void Execute(Engine::PrefsStore& prefs, const QuitHook* quit);

private:
    Engine::PrefsStore* _prefs = nullptr;
    const QuitHook* _quit = nullptr;
    Engine::Subscription _click;
};

}  // namespace Velmor::DebugTool
