// Driving to the shared target.
#include "BotWorld.h"

#include "game/bots/MoveToPosition.h"

namespace BotTest {
namespace {

// One target offset and what a single tick must answer for it: the task status and the two inputs
// left on the car.
struct DriveCase {
    const char* name;
    Vec3 target;        // from the car, which heads along +z
    S status;
    float vertical;
    float horizontal;   // NAN: only its size is checked (1)
};

class MoveToPositionCases : public ::testing::TestWithParam<DriveCase> {};

TEST_P(MoveToPositionCases, SteersByTheAngleToTheTarget) {
    const DriveCase& c = GetParam();
    BotWorld w;
    Game::Car& car = w.MakeCar("Bot", {0, 0, 0});
    w.Frame();
    // MakeCar() lifts the car 0.6 above the ground point. Adding the offset to the real position
    // keeps that lift out of the distance and the angle.
    const Vec3 start = car.GetTransform().Position();
    auto& tree = w.AttachTask(car, R"({"type": "MoveToPosition", "Target": "Target"})");
    // AttachTask() declares Target as the origin, so the real value has to replace it before the
    // first tick.
    tree.SetVariable("Target", Engine::SharedVariable<Vec3>(start + c.target));
    EXPECT_EQ(tree.Tick(), c.status);
    EXPECT_EQ(car.VerticalInput, c.vertical);
    // For a target straight behind, a left and a right turn are equally long. The sign is left
    // open and only the full size of 1 is required.
    if (std::isnan(c.horizontal)) EXPECT_FLOAT_EQ(std::fabs(car.HorizontalInput()), 1.0f);
    else EXPECT_NEAR(car.HorizontalInput(), c.horizontal, 1e-3f);
}

// The first case lies 10 up and 4.9 ahead, about 11.1 away in space, and still counts as reached,
// so height is left out of the distance. At 4.5 degrees the wheel stays straight although the
// target is about 1.6 to the side.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveToPositionCases,
    ::testing::Values(DriveCase{"WithinToleranceAtAnyHeight", Vec3(0, 10, 4.9f), S::Success, 0, 0},
                      DriveCase{"StraightAhead", Dir(0) * 20.0f, S::Running, 1, 0},
                      DriveCase{"WithinFiveDegrees", Dir(4.5f) * 20.0f, S::Running, 1, 0},
                      DriveCase{"HalfAt17AndAHalfDegreesRight", Dir(17.5f) * 20.0f, S::Running, 1, 0.5f},
                      DriveCase{"FullLeftAt90", Dir(-90) * 20.0f, S::Running, 1, -1},
                      DriveCase{"BehindTurnsAtFullRate", Dir(180) * 20.0f, S::Running, 1, NAN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoveToPosition, SteeringTurnsTheCarTowardsTheTargetFrameByFrame) {
    BotWorld w;
    Game::Car& car = w.MakeCar("Bot", {0, 0, 0});
    w.Frame();
    auto& tree = w.AttachTask(car, R"({"type": "MoveToPosition", "Target": "Target"})");
    tree.SetVariable("Target", Engine::SharedVariable<Vec3>(Dir(60) * 40.0f));
    float before = Engine::Math::Angle(car.GetTransform().Forward(), Dir(60));
    for (int i = 0; i < 10; ++i) {
        // The frame comes before the tick, so the input from one tick can act only in the next
        // frame. The first frame runs without steering and the last tick's input is never used.
        // The check asks only that the angle drops below its starting 60 degrees.
        w.Frame();
        tree.Tick();
    }
    EXPECT_LT(Engine::Math::Angle(car.GetTransform().Forward(), Dir(60)), before);
}

TEST(MoveToPosition, FailsWithoutATargetVariable) {
    BotWorld w;
    Game::Car& car = w.MakeCar("Bot", {0, 0, 0});
    // The tree does declare a variable called Target, but the task does not name it. Sharing the
    // name is not enough to bind the two.
    auto& tree = w.AttachTask(car, R"({"type": "MoveToPosition"})");
    EXPECT_EQ(tree.Tick(), S::Failure);
    EXPECT_EQ(car.VerticalInput, 0.0f);
}

}  // namespace
}  // namespace BotTest
