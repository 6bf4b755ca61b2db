// The bots' sight: one look per car and frame, kept by the match and
// forgotten as the next frame begins.
#include "tests/game/bots/BotWorld.h"

#include "game/bots/BotSenses.h"
#include "game/bots/BotSight.h"

using namespace BotTest;

namespace {

size_t Around(Game::Car& car, float range) { return Game::BotSenses::CarsAround(car, range).size(); }

/// Moves a car where the physics world sees it, without a new frame.
void MoveNow(BotWorld& w, Game::Car& car, const Vec3& groundPosition) {
    car.GetTransform().SetPosition(groundPosition + Vec3(0, 0.6f, 0));
    w.physics.Step(Engine::Time::FIXED_DELTA);
}

}  // namespace

TEST(BotSight, OneLookPerCarAndFrameAWiderRangeLooksAgain) {
    BotWorld w;
    ASSERT_NE(w.scene.GetContainer().Resolve<Game::BotSight>(), nullptr);
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    Game::Car& other = w.MakeCar("Other", {10, 0, 0});
    w.Settle();
    EXPECT_EQ(Around(bot, 20), 1u);

    MoveNow(w, other, {30, 0, 0});
    EXPECT_EQ(Around(bot, 20), 1u) << "the frame's look (35 units), shared by every task";
    EXPECT_EQ(Around(bot, 40), 1u) << "wider than the look: it looks again";
    EXPECT_EQ(Around(bot, 25), 0u) << "the new look saw the other at 30";

    MoveNow(w, other, {45, 0, 0});
    EXPECT_EQ(Around(bot, 50), 1u) << "a range wider than the look asks again";
    w.Frame();
    EXPECT_EQ(Around(bot, 20), 0u) << "a new frame, a new look";
    EXPECT_EQ(Around(bot, 50), 1u);
}

TEST(BotSight, AMatchWithoutOneAsksThePhysicsWorldEachTime) {
    BotWorld w;
    w.scene.GetContainer().Unbind<Game::BotSight>();
    Game::Car& bot = w.MakeCar("Bot", {0, 0, 0});
    Game::Car& other = w.MakeCar("Other", {10, 0, 0});
    w.Settle();
    EXPECT_EQ(Around(bot, 20), 1u);
    MoveNow(w, other, {30, 0, 0});
    EXPECT_EQ(Around(bot, 20), 0u);
    EXPECT_EQ(Around(bot, 40), 1u);
}
