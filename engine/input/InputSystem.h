#pragma once
// Brings the frame's input up to date before anything else runs. Add it to
// the scene first; bind its Input in the scene's container for game code.
#include "engine/scene/SceneSystem.h"

namespace Engine {

class Input;
class ScriptedInput;

class InputSystem : public SceneSystem {
public:
    explicit InputSystem(Input& input, ScriptedInput* scripted = nullptr) : _input(input), _scripted(scripted) {}
    void BeginFrame(Scene& scene) override;
    Input& GetInput() { return _input; }

private:
    Input& _input;
    ScriptedInput* _scripted;
};

}  // namespace Engine
