/*
 * Scripted key releases are queued before the input applies its queue, so they take effect this
 * same frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace Engine {

void InputSystem::BeginFrame(Scene&) {
    if (_scripted) _scripted->BeginFrame();
    _input.BeginFrame();
}

}  // namespace Engine
