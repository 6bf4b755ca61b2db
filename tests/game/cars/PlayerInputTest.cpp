// The player's steering from the pointer and the keyboard.
#include "tests/game/cars/CarWorld.h"

#include <gtest/gtest.h>

using namespace CarTest;
using Sample = Game::PlayerInput::Sample;

namespace {

// With a width of 1000 the centre is 500, and steering grows evenly to full at 150 from it, then
// stays clamped: 575 gives 75 / 150 = 0.5, and 1000 still gives 1. In frontier mode only the side
// counts, so one unit off the centre is already full steering, while the exact centre stays 0.
TEST(PlayerInput, SteeringDependsOnWhereThePointerIsFromTheCentre) {
    Engine::Scene scene;
    auto& input = scene.CreateEntity("Input").AddComponent<Game::PlayerInput>();
    const float W = 1000;
    struct Case {
        float x;
        bool frontier;
        float steer;
    } cases[] = {
        {500, false, 0},    {575, false, 0.5f}, {650, false, 1},   {1000, false, 1}, {425, false, -0.5f},
        {0, false, -1},     {501, true, 1},     {499, true, -1},   {500, true, 0},
    };
    for (const auto& c : cases) {
        input.SetUseOnlyFrontierValues(c.frontier);
        EXPECT_NEAR(input.CalculateDelta(c.x, W), c.steer, 1e-4f) << c.x << (c.frontier ? " frontier" : "");
    }
    // A width of 0 must give a plain 0, not an infinity or NaN.
    EXPECT_EQ(input.CalculateDelta(700, 0), 0);  // no screen yet
}

TEST(PlayerInput, WritesNothingButZerosWhileNoMatchRuns) {
    CarWorld world(false);
    Game::Car& car = world.MakeCar({.player = true});
    auto* input = car.GetEntity().GetComponentInChildren<Game::PlayerInput>();
    world.Run(0.6f);
    // 900 is well past full steering at this width, so the zeros below come from the match not
    // running, not from a weak input.
    input->Apply({.pointerX = 900, .screenWidth = 1000, .pointerDown = true, .pointerHeld = true});
    EXPECT_EQ(car.HorizontalInput(), 0);
    EXPECT_EQ(car.VerticalInput, 0);
    world.game->StartGame();
    // A held pointer is enough here, without a new press after the start.
    input->Apply({.pointerX = 900, .screenWidth = 1000, .pointerHeld = true});
    EXPECT_EQ(car.HorizontalInput(), 1);
    EXPECT_EQ(car.VerticalInput, 1);
    input->Apply({.pointerX = 900, .screenWidth = 1000, .pointerUp = true});
    EXPECT_EQ(car.HorizontalInput(), 0);
}

TEST(PlayerInput, KeysSteerOnlyWhileNoPointerIsHeld) {
    CarWorld world(false);
    Game::Car& car = world.MakeCar({.player = true});
    auto* input = car.GetEntity().GetComponentInChildren<Game::PlayerInput>();
    world.game->StartGame();
    world.Run(0.6f);
    input->Apply({.keySteer = -1});
    EXPECT_EQ(car.HorizontalInput(), -1);
    // The pointer rests at the centre, where it steers 0, so a key that still counted would show
    // as -1.
    input->Apply({.pointerX = 500, .screenWidth = 1000, .pointerHeld = true, .keySteer = -1});
    EXPECT_EQ(car.HorizontalInput(), 0);
}

}  // namespace
