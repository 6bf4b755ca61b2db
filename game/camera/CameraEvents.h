#pragma once
// The camera's events of one match: every shake of the view, whoever started it.
#include "engine/events/Event.h"

namespace Game {

class ShakeCameraFX;

class CameraEvents {
public:
    /// A shake started (the trace and tests watch it).
    Engine::Event<const ShakeCameraFX&> Shaken;
};

}  // namespace Game
