#pragma once
// Where the performance overlay reads what the engine does: the application
// binds one in the scene's container. A figure without its source reads 0.
#include <functional>
#include <string>

namespace Velmor::DebugTool {

struct PerfSources {
    std::function<int()> drawCalls;        // of the last frame
    std::function<int()> triangles;        // of the last frame
    std::function<int()> physicsBodies;
    std::function<float()> physicsStepMs;  // ms of the last step
    std::function<int()> liveEntities;
    std::function<int()> voicesPlaying;
    std::function<float()> mixerPeak;      // 0..1, the loudest voice's final gain
    std::string platform;
    std::string build;
};

}  // namespace Velmor::DebugTool
