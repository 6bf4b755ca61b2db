#pragma once
// On a scroll list of the full panel: shortly after the start, scroll to the top.
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Velmor::DebugTool {

class ScrollViewLoader : public Engine::Component {
    WY_COMPONENT(ScrollViewLoader)
public:
    static constexpr float DELAY = 0.1f;  // s of game time
    void Start() override { StartRoutine(ToTop()); }

private:
    Engine::Routine ToTop();
};

}  // namespace Velmor::DebugTool
