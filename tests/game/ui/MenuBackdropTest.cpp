// The world behind the menu is every arena's look and nothing of its play.
#include "game/ui/MenuBackdrop.h"

#include "engine/content/ContentLibrary.h"
#include "game/app/GameTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Loads each of the five arenas from the real content, cuts it down to its seen part and walks the
// resulting JSON tree. Every component left must pass the filter, no node may still refer to a
// template, and enough meshes and exactly one scenery must remain.
TEST(MenuBackdrop, KeepsOnlyWhatIsSeenOfEveryArenaWithItsTemplatesExpanded) {
    Engine::ComponentRegistry registry;
    Game::RegisterGameTypes(registry);
    Engine::ContentLibrary library(WY_SOURCE_DIR "/content", registry);
    for (int i = 1; i <= 5; ++i) {
        const std::string path = "levels/arena_0" + std::to_string(i) + ".json";
        Engine::ContentErrors errors;
        auto tpl = library.LoadTemplate(path, errors);
        ASSERT_TRUE(tpl) << errors.ToString();
        const Engine::Json seen = Game::MenuBackdrop::SeenPart(tpl->Root(), library);
        int meshes = 0, scenery = 0;
        // A std::function, because the lambda calls itself for each child.
        std::function<void(const Engine::Json&)> walk = [&](const Engine::Json& e) {
            EXPECT_FALSE(e.contains("template")) << path;
            for (const Engine::Json& c : e.value("components", Engine::Json::array())) {
                const std::string type = c["type"];
                EXPECT_TRUE(Game::MenuBackdrop::IsSeenOnly(type)) << path << ": " << type;
                // Adds 1 when the type matches and 0 otherwise.
                meshes += type == "MeshRenderer";
                scenery += type == "SceneryRenderer";
            }
            for (const Engine::Json& child : e.value("children", Engine::Json::array())) walk(child);
        };
        walk(seen);
        EXPECT_GT(meshes, 10) << path << ": walls, ground and props are there";
        EXPECT_EQ(scenery, 1) << path;
    }
    // The walk only shows that what was kept passes the filter. These names pin the filter itself,
    // so one that let everything through would fail here.
    for (const char* kept : {"MeshRenderer", "SceneryRenderer"}) EXPECT_TRUE(Game::MenuBackdrop::IsSeenOnly(kept));
    for (const char* left : {"BoxCollider", "RigidBody", "LevelInfo", "DoorKiller", "ParticleSystem"})
        EXPECT_FALSE(Game::MenuBackdrop::IsSeenOnly(left));
}

}  // namespace
