#pragma once
// The walled square arena the match benchmarks play in: ground, four walls
// tagged "Wall", and bots + 1 car spawn points on a ring facing the centre.
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelInfo.h"

#include <string>

namespace Bench {

/// Builds the arena into the scene; returns its LevelInfo for the level controller.
inline Game::LevelInfo& BuildArena(Engine::Scene& scene, float arena, int bots) {
    using Engine::Math::AngleAxis;
    using Engine::Math::UP;
    auto& ground = scene.CreateEntity("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.GetTransform().SetLocalScale({arena, 1, arena});
    ground.AddComponent<Engine::BoxCollider>();
    for (int i = 0; i < 4; ++i) {
        auto& wall = scene.CreateEntity("Wall" + std::to_string(i));
        wall.SetTag("Wall");
        float a = float(i) * 90.0f;
        Engine::Vec3 out = AngleAxis(a, UP) * Engine::Vec3{0, 0, arena / 2};
        wall.GetTransform().SetPositionAndRotation(out + Engine::Vec3{0, 1.5f, 0}, AngleAxis(a, UP));
        wall.GetTransform().SetLocalScale({arena, 3, 1});
        wall.AddComponent<Engine::BoxCollider>();
    }
    auto& level = scene.CreateEntity("Level");
    auto& points = scene.CreateEntity("CarSpawnPoints", &level);
    for (int i = 0; i < bots + 1; ++i) {
        float a = 360.0f * float(i) / float(bots + 1);
        Engine::Vec3 at = AngleAxis(a, UP) * Engine::Vec3{0, 0, arena * 0.35f};
        scene.CreateEntity("Spawn" + std::to_string(i), &points).GetTransform().SetPositionAndRotation(at, AngleAxis(a + 180.0f, UP));
    }
    auto& info = level.AddComponent<Game::LevelInfo>();
    info._botsAmount = bots;
    return info;
}

}  // namespace Bench
