/*
 * Waits DELAY in a routine, then sets the vertical normalised position to 0 if a ScrollView is
 * present.
 */
#include "libs/debugtool/ScrollViewLoader.h"

#include "engine/ui/ScrollView.h"

namespace Velmor::DebugTool {

Engine::Routine ScrollViewLoader::ToTop() {
    co_await Engine::WaitSeconds{DELAY};
    if (auto* scroll = GetComponent<Engine::ScrollView>()) scroll->SetVerticalNormalizedPosition(0);
}

}  // namespace Velmor::DebugTool
