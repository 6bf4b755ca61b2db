#pragma once
// The walled square arena the match benchmarks play in: ground, four walls
// tagged "Wall", bots + 1 car spawn points on a ring facing the centre and,
// when asked, three health packs and five crate stands on an inner ring.
#include "engine/content/ContentLibrary.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelInfo.h"

#include <string>

namespace Bench {

/// Builds the arena into the scene; returns its LevelInfo for the level controller.
inline Game::LevelInfo& BuildArena(Engine::Scene& scene, float arena, int bots, bool items = false) {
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
    auto ring = [&](std::string_view holder, int count, float radius, const char* tplPath) {
        auto& points = scene.CreateEntity(std::string(holder), &level);
        Engine::ContentErrors errors;
        auto tpl = tplPath && scene.Content() ? scene.Content()->LoadTemplate(tplPath, errors) : nullptr;
        for (int i = 0; i < count; ++i) {
            float a = 360.0f * float(i) / float(count);
            Engine::Vec3 at = AngleAxis(a, UP) * Engine::Vec3{0, 0, radius};
            auto& point = scene.CreateEntity(std::string(holder) + std::to_string(i), &points);
            point.GetTransform().SetPositionAndRotation(at, AngleAxis(a + 180.0f, UP));
            if (tpl) scene.Instantiate(*tpl, &point, at, AngleAxis(a + 180.0f, UP));
        }
    };
    ring(Game::LevelInfo::CAR_SPAWN_HOLDER, bots + 1, arena * 0.35f, nullptr);
    if (items) {
        ring(Game::LevelInfo::HEALTH_SPAWN_HOLDER, 3, arena * 0.2f, "items/aid_spawner.json");
        ring(Game::LevelInfo::ITEM_SPAWN_HOLDER, 5, arena * 0.12f, "items/item_spawn_point.json");
    }
    auto& info = level.AddComponent<Game::LevelInfo>();
    info._botsAmount = bots;
    return info;
}

}  // namespace Bench
