#pragma once
// How the debug panel ends the application: the application binds one in the
// scene's container with what quitting means for it.
#include <functional>

namespace Velmor::DebugTool {

struct QuitHook {
    std::function<void()> Quit;
};

}  // namespace Velmor::DebugTool
