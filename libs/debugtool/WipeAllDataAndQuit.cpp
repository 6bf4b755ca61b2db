#include "libs/debugtool/WipeAllDataAndQuit.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "libs/debugtool/QuitHook.h"

namespace Velmor::DebugTool {

void WipeAllDataAndQuit::Inject(Engine::Container& c) {
    _prefs = c.Resolve<Engine::PrefsStore>();
    _quit = c.Resolve<QuitHook>();
}

void WipeAllDataAndQuit::Awake() {
    if (auto* button = GetComponent<Engine::Button>()) _click = button->Clicked().Subscribe([this] { OnButtonClick(); });
}

void WipeAllDataAndQuit::OnButtonClick() {
    if (!_prefs) {
        Err("No store to wipe");
        return;
    }
    Execute(*_prefs, _quit);
}

void WipeAllDataAndQuit::Execute(Engine::PrefsStore& prefs, const QuitHook* quit) {
    // A store that could not be emptied is not reported as wiped: the player would lose nothing and think otherwise.
    if (!prefs.DeleteAll() || !prefs.Save()) {
        Engine::Log::Error(TYPE, "The stored data could not be wiped; the game goes on");
        return;
    }
    if (quit && quit->Quit) quit->Quit();
    else Engine::Log::Warning(TYPE, "No quit service: the data is wiped, the game goes on");
}

}  // namespace Velmor::DebugTool
