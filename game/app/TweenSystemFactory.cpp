/*
 * Builds a tween system for the given scene; the caller owns it.
 */
#include "game/app/TweenSystemFactory.h"

#include "engine/tween/TweenSystem.h"

namespace Game {
std::unique_ptr<Engine::SceneSystem> MakeTweenSystem(Engine::Scene& scene) {
    return std::make_unique<Engine::TweenSystem>(scene);
}
}  // namespace Game
