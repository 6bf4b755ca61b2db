#pragma once
// Makes the scene's tween system, so the composition root needs no tween header.
#include "engine/scene/SceneSystem.h"

#include <memory>

namespace Game {
std::unique_ptr<Engine::SceneSystem> MakeTweenSystem(Engine::Scene& scene);
}
