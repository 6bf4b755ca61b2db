// The shipped zombie and hazard templates load, and the zombie built from
// them lives as designed: a look chosen, rising, walking, dying, tinted.
#include "engine/render/MeshRenderer.h"
#include "game/zombies/Crushable.h"
#include "game/zombies/DoorKiller.h"
#include "tests/game/zombies/ZombieWorld.h"

#include <gtest/gtest.h>

using namespace ZombieTest;

namespace {

TEST(ZombieContent, EveryTemplateOfTheFolderLoads) {
    Engine::ComponentRegistry registry;
    ZombieWorld::RegisterTypes(registry);
    Engine::ContentLibrary library(fs::path(WY_SOURCE_DIR) / "content", registry);
    for (auto& f : fs::directory_iterator(fs::path(WY_SOURCE_DIR) / "content" / "zombies")) {
        // A fresh error list for each file keeps one template's messages out of the next one's
        // failure text.
        Engine::ContentErrors errors;
        EXPECT_TRUE(library.LoadTemplate("zombies/" + f.path().filename().string(), errors)) << errors.ToString();
    }
}

TEST(ZombieContent, TheShippedZombieRisesWalksAndDiesTinted) {
    ZombieWorld w("content");
    Engine::ContentLibrary shipped(fs::path(WY_SOURCE_DIR) / "content", w.registry);
    // The scene now takes its content from the shipped folder, while the world's own small
    // templates stay in its test folder. Both libraries share the world's registry, so the same
    // component types are known to both.
    w.scene().SetContent(&shipped);
    Engine::ContentErrors errors;
    auto tpl = shipped.LoadTemplate("zombies/zombie.json", errors);
    ASSERT_TRUE(tpl) << errors.ToString();
    w.MakePlayer({0, 0.5f, 40});
    Engine::Entity* e = w.pool->Take(*tpl, {0, 0, 0}, Engine::Quat{1, 0, 0, 0}, w.zombieRoot);
    ASSERT_NE(e, nullptr);
    auto* z = e->GetComponent<Game::Zombie>();
    int looks = 0;
    // ActiveSelf counts as 0 or 1, so the sum is the number of looks switched on; exactly one may
    // be.
    for (Engine::Entity* look : e->FindChild("Looks")->Children()) looks += look->ActiveSelf();
    EXPECT_EQ(looks, 1);
    w.scene().Tick(FRAME);
    ASSERT_NE(z->Renderer(), nullptr);
    EXPECT_NE(dynamic_cast<Engine::MeshRenderer*>(z->Renderer()), nullptr);  // the chosen look
    ASSERT_TRUE(w.RunUntil([&] { return !z->IsRising(); }, 5.0f));
    w.game().StartGame();
    w.Run(1);
    EXPECT_GT(e->GetTransform().Position().z, 0.5f);
    // The mover starts 6 units to the side, level with the zombie's present z, and covers that in
    // about 0.43 s at 14 units a second. Its box is 4 units long in z, which leaves room for the
    // zombie walking on meanwhile.
    w.MakeMover({-6, 1, e->GetTransform().Position().z}, {14, 0, 0});
    ASSERT_TRUE(w.RunUntil([&] { return !z->IsAlive(); }, 2.0f));
    // The tint is not there at the moment of death, so the colour is read a little later.
    w.Run(0.3f);
    EXPECT_EQ(z->Figure()->GetColor("_BaseColor"), (Engine::Rgba{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(e->FindChild("Shadow")->ActiveSelf());
    // The shipped library is declared after the world and is destroyed before it. Shutting the
    // scene down here ends its entities while the library still exists.
    w.scene().Shutdown();
}

TEST(ZombieContent, AWalkingZombiePushesTheShippedDoorOpen) {
    ZombieWorld w("door");
    Engine::ContentLibrary shipped(fs::path(WY_SOURCE_DIR) / "content", w.registry);
    w.scene().SetContent(&shipped);
    Engine::ContentErrors errors;
    auto zombieTpl = shipped.LoadTemplate("zombies/zombie.json", errors);
    auto doorTpl = shipped.LoadTemplate("zombies/door.json", errors);
    ASSERT_TRUE(zombieTpl && doorTpl) << errors.ToString();
    // The door stands across the zombie's way to the player: its volume from z 4.8 to 7.2.
    Engine::Entity* pivot = w.scene().Instantiate(*doorTpl, nullptr, {-2, 0, 6}, Engine::Quat{1, 0, 0, 0}, true);
    ASSERT_NE(pivot, nullptr);
    auto* door = pivot->GetComponent<Game::DoorKiller>();
    // The player stands far behind the door, so the zombie's straight way along +z leads through
    // it.
    w.MakePlayer({0, 0.5f, 40});
    Engine::Entity* e = w.pool->Take(*zombieTpl, {0, 0, 0}, Engine::Quat{1, 0, 0, 0}, w.zombieRoot);
    ASSERT_NE(e, nullptr);
    auto* z = e->GetComponent<Game::Zombie>();
    w.scene().Tick(FRAME);
    ASSERT_TRUE(w.RunUntil([&] { return !z->IsRising(); }, 5.0f));
    w.game().StartGame();
    // The door's volume begins 4.8 units ahead, so even a walk of 0.7 units a second gets there in
    // about 7 s. The message shows where the zombie was if the door stayed shut.
    EXPECT_TRUE(w.RunUntil([&] { return door->IsOpening(); }, 8.0f))
        << "the zombie stopped at z " << e->GetTransform().Position().z;
    w.scene().Shutdown();
}

}  // namespace
