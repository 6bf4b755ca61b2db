#pragma once
// Makes the scene's tween system in a source of its own: the tween and camera
// headers both declare Engine::ShakeSettings, so they cannot meet in one file.
#include "engine/scene/SceneSystem.h"

#include <memory>

namespace Game {
std::unique_ptr<Engine::SceneSystem> MakeTweenSystem(Engine::Scene& scene);
}
