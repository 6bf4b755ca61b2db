// The death screen's report: how the player's car was lost and who is to
// blame, taken while the car is being crushed, with the match's counters.
#include "tests/game/cars/CarWorld.h"

#include "engine/log/LogCapture.h"
#include "game/ui/MatchReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct LossCase {
    const char* name;
    std::function<void(Game::Car& player, Game::Car& rival, CarTest::CarWorld& world)> lose;
    const char* title;
    const char* detail;
    const char* killer;
};

class MatchReportTest : public ::testing::TestWithParam<LossCase> {};

TEST_P(MatchReportTest, TellsHowTheCarWasLostAndWhoDidIt) {
    Engine::LogCapture log(false);
    CarTest::CarWorld world(false);
    auto& ui = world.scene.CreateEntity("UI");
    auto& report = ui.AddComponent<Game::MatchReport>();
    report.Inject(world.scene.GetContainer());
    Game::Car& player = world.MakeCar({.name = "Player", .player = true});
    Game::Car& rival = world.MakeCar({.name = "Rival", .position = {30, 0, 0}});
    report.SetCarName(rival, "dozer_night");  // a skin id: shown in words
    auto sub = world.carEvents->Destroyed.Subscribe([&](Game::Car& car) {
        if (&car == &player) report.Record(&car);
    });
    world.Run(3.5f);  // past the spawn protection
    world.kills->KillsAmount = 3;
    world.kills->AssistAmount = 1;
    GetParam().lose(player, rival, world);
    world.Run(0.1f);
    ASSERT_TRUE(report.HasDeath());
    EXPECT_EQ(report.Title(), GetParam().title);
    EXPECT_EQ(report.Detail(), GetParam().detail);
    EXPECT_EQ(report.KillerName(), GetParam().killer);
    EXPECT_EQ(report.Kills(), 3);
    EXPECT_EQ(report.Assists(), 1);
    // The next match starts with a clean report.
    report.OnStarted();
    EXPECT_FALSE(report.HasDeath());
    EXPECT_EQ(report.Kills(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Losses, MatchReportTest,
    ::testing::Values(
        LossCase{"RammedToDeath", [](Game::Car& p, Game::Car& r, auto&) { p.Damage(500, &r); }, "WRECKED",
                 "Smashed by the Night Dozer", "Night Dozer"},
        // The last hit is long past: the car that did the most damage takes the blame.
        LossCase{"WornDown",
                 [](Game::Car& p, Game::Car& r, CarTest::CarWorld& w) {
                     p.Damage(60, &r);
                     w.Run(Game::Car::LAST_DAMAGER_TIMEOUT + 0.5f);
                     p.Crush(Game::CrushCause::Health);
                 },
                 "WRECKED", "Smashed by the Night Dozer", "Night Dozer"},
        LossCase{"FellAlone", [](Game::Car& p, Game::Car&, auto&) { p.Crush(Game::CrushCause::Fall); }, "FELL OFF",
                 "Off the edge of the yard", ""},
        LossCase{"PushedOff",
                 [](Game::Car& p, Game::Car& r, auto&) {
                     p.SetLastDamageCar(&r);
                     p.Crush(Game::CrushCause::Fall);
                 },
                 "FELL OFF", "Pushed off by the Night Dozer", "Night Dozer"},
        // Giving up blames nobody, even right after a hit.
        LossCase{"GaveUpAfterAHit",
                 [](Game::Car& p, Game::Car& r, auto&) {
                     p.Damage(10, &r);
                     p.Crush(Game::CrushCause::Exit);
                 },
                 "GAVE UP", "You left the match", ""}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

}  // namespace
