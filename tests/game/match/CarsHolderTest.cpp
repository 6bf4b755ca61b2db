// The roster (fill, staggered spawns, respawns, "ToMenu", the player's death)
// and the kills handler's credit, with cars built from content templates.
#include "game/app/GameTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/prefs/PrefsStore.h"
#include "game/cars/CarTypes.h"
#include "game/cars/Trailer.h"
#include "game/match/TrailerHitcher.h"
#include "game/score/ScoreTypes.h"
#include "game/skins/CarSkin.h"
#include "game/skins/SkinTypes.h"
#include "libs/skinsystem/SkinSystem.h"
#include "tests/game/cars/CarWorld.h"
#include "tests/game/zombies/Settings.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace CarTest;
using Game::Car;
namespace fs = std::filesystem;

namespace {

// Simulates a small scene to check which cars stand on a level at given moments. The fixture
// writes skins and car templates to a temporary folder, builds a content library over them and
// hands it, with a preference store and a garage of skins, to a CarWorld. The tests set a level,
// advance simulated time with Run, and read the holder's cars or listen to its events. The Run
// lengths straddle the spawn and respawn delays, so changing one shifts the checks after it. The
// kill tests build on the same fixture with a match already under way.
const char* CAR_TEMPLATE = R"({"name": "TestCar", "layer": "Killer",
  "components": [
    {"type": "RigidBody", "mass": 100, "useGravity": false, "canSleep": false},
    {"type": "BoxCollider", "size": [2, 1, 4]},
    {"type": "Health"}, {"type": "Car"}, {"type": "CarCollision"}, {"type": "CarFallChecker", "_mortalY": -100}
  ]})";

// Rebuilds the whole world for each test from files on disk, so the cars come through the same
// template loading as real content, and a test can add a template of its own to the folder.
class RosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(_root / "skins");
        fs::create_directories(_root / "cars");
        std::ofstream(_root / "cars" / "car.json") << CAR_TEMPLATE;
        std::ofstream(_root / "cars" / "player_input.json") << R"({"name": "PlayerInput", "components": [{"type": "PlayerInput"}]})";
        std::ofstream(_root / "cars" / "bot_input.json") << R"({"name": "BotInput", "components": [{"type": "ForwardDriveInput"}]})";
        const char* ids[] = {"a", "b", "c", "d", "e"};
        // Five skins share one car template and differ only in id and availability. With at most
        // five cars in play, a player and four bots, there is an id for each car.
        for (int i = 0; i < 5; ++i)
            std::ofstream(_root / "skins" / (std::string(ids[i]) + ".json"))
                << R"({"asset": "CarSkin", "_id": ")" << ids[i] << R"(", "_healthParam": 2, "_skinObject": "cars/car.json", )"
                << R"("_isAvailable": )" << (i == 2 ? "true" : "false") << "}";  // the player owns "c"
        Game::RegisterGameTypes(_registry);  // the car templates name every subsystem's types
        _library = std::make_unique<Engine::ContentLibrary>(_root, _registry);
        _prefs = Engine::PrefsStore::OpenInMemory();
        // The saved choice names the one skin marked available, which is why the first test can
        // expect the player's car to come in as "c".
        _prefs->SetString("current_skin", "c");
        world = std::make_unique<CarWorld>(true, [this](CarWorld& w) {
            w.scene.SetContent(_library.get());
            w.scene.GetContainer().Bind(*_prefs);
            auto& garage = w.scene.CreateEntity("Garage").AddComponent<Velmor::SkinSystem::SkinSystem>();
            w.scene.GetContainer().Bind("Garage", garage);
        });
        world->holder->SetInputTemplates(Engine::TemplateRef("cars/player_input.json", _library.get()),
                                         Engine::TemplateRef("cars/bot_input.json", _library.get()));
    }
    // The world goes first because its scene holds plain pointers to the library and the store,
    // which the fixture owns. A second call finds an empty pointer and does nothing.
    void TearDown() override { world.reset(); }

    // Builds a level whose spawn points lie 20 units apart along x, so P0 is at 0 and P3 at 60.
    // The cars are 2 units wide, so neighbours on different points do not touch. The level is only
    // returned here; nothing spawns until the test passes it to SetLevel.
    Game::LevelInfo& MakeLevel(int bots, int points, bool reduced = false) {
        auto& level = world->scene.CreateEntity("Level");
        auto& holder = world->scene.CreateEntity("CarSpawnPoints", &level);
        for (int i = 0; i < points; ++i)
            world->scene.CreateEntity("P" + std::to_string(i), &holder).GetTransform().SetPosition({i * 20.0f, 0, 0});
        auto& info = level.AddComponent<Game::LevelInfo>();
        info._botsAmount = bots;
        info._isReducedBotsStats = reduced;
        return info;
    }
    // Where a car stands: its spawn point's index.
    static int PointOf(const Car& car) { return int(std::lround(car.GetTransform().Position().x / 20.0f)); }
    static std::string SkinOf(const Car& car) { return car.GetEntity().Name(); }

    // The order of these members matters: the root path is taken from the folder, and the library
    // is built on the registry. Destruction runs in reverse, so the world goes before what it
    // refers to, and the folder last.
    WyTest::TestFolder _folder{"wy-roster"};
    const fs::path _root = _folder.Path();
    Engine::ComponentRegistry _registry;
    std::unique_ptr<Engine::ContentLibrary> _library;
    std::unique_ptr<Engine::PrefsStore> _prefs;
    std::unique_ptr<CarWorld> world;
};

TEST_F(RosterTest, FillsTheLevelWithThePlayerAtOnceAndBotsTwoAndAHalfSecondsApart) {
    std::vector<std::string> skins;
    std::set<int> points;
    // Records each spawn, the player's included. The point's number is its name without the
    // leading letter, so "P3" gives 3.
    auto sub = world->holder->CarSpawned.Subscribe([&](Car&, const Game::CarSkin& s, Engine::Entity& p) {
        skins.push_back(s.Id());
        points.insert(std::stoi(p.Name().substr(1)));
    });
    world->levels->SetLevel(MakeLevel(3, 5));
    ASSERT_NE(world->holder->Player(), nullptr);
    EXPECT_TRUE(world->holder->Player()->GetEntity().FindChild("PlayerInput"));
    // No time has passed since SetLevel, so the player's spawn is synchronous and the bots wait
    // for the first frames.
    EXPECT_EQ(skins, std::vector<std::string>{"c"});
    world->Run(0.05f);
    EXPECT_EQ(world->holder->Bots().size(), 1u);
    // This ends at 2.45 s, just short of the second bot; the next 0.1 s crosses the 2.5 s mark.
    // The third is in by 5.05 s.
    world->Run(2.4f);
    EXPECT_EQ(world->holder->Bots().size(), 1u);
    world->Run(0.1f);
    EXPECT_EQ(world->holder->Bots().size(), 2u);
    world->Run(2.5f);
    EXPECT_EQ(world->holder->Bots().size(), 3u);
    // A long extra run shows that the filling stops at the level's bot count.
    world->Run(10);
    EXPECT_EQ(world->holder->Bots().size(), 3u);
    // One player and three bots make four cars, and there are five points and five skins, so
    // neither a point nor a skin needs to repeat.
    EXPECT_EQ(points.size(), 4u);
    EXPECT_EQ(std::set<std::string>(skins.begin(), skins.end()).size(), 4u);
    EXPECT_FLOAT_EQ(world->holder->Bots()[0]->GetHealth()->MaxAmount(), 100);
}

TEST_F(RosterTest, TheArenasTrailerHitchesEachPlayersCarOnceItLandsAndLetsGoWhenItDies) {
    std::ofstream(_root / "cars" / "trailer.json") << R"({"name": "Trailer", "components": [
        {"type": "RigidBody", "mass": 50, "useGravity": false, "canSleep": false},
        {"type": "BoxCollider", "center": [0, 0.5, -2], "size": [2, 1, 3]},
        {"type": "BallJoint", "anchor": [0, 0.5, 0]}, {"type": "Trailer"}]})";
    Game::LevelInfo& level = MakeLevel(0, 3);
    auto& e = world->scene.CreateEntity("TrailerHitch", &level.GetEntity());
    // The entity stays inactive while the template is set and the container injected, so the
    // hitcher does not start work half configured. It is switched on before SetLevel, so it is
    // ready when the player's car appears.
    e.SetActive(false);
    auto& hitcher = e.AddComponent<Game::TrailerHitcher>();
    ZombieTest::SetSetting(hitcher, "_trailerTemplate", Engine::TemplateRef("cars/trailer.json", _library.get()));
    hitcher.Inject(world->scene.GetContainer());
    e.SetActive(true);
    world->levels->SetLevel(level);
    world->game->StartGame();
    Car* first = world->holder->Player();
    ASSERT_NE(first, nullptr);
    world->Run(0.5f);
    EXPECT_EQ(hitcher.GetTrailer(), nullptr) << "still in the air over its spawn point";

    // The cars come in 6 units up: ground just under them.
    auto& ground = world->scene.CreateEntity("Ground");
    // The slab is 1 unit thick, so its top lies 0.6 below the spawn height, while the car's
    // underside is 0.5 below it. That leaves a gap of 0.1. At 400 units wide the slab reaches
    // under all three points, so the replacement car finds ground wherever it comes in.
    ground.GetTransform().SetPosition({0, Game::CarsHolder::UP_SPAWN_OFFSET - 1.1f, 0});
    ground.AddComponent<Engine::BoxCollider>().SetSize({400, 1, 400});
    world->Run(0.1f);
    Game::Trailer* trailer = hitcher.GetTrailer();
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->Hitched(), first);
    EXPECT_EQ(trailer->GetEntity().Parent(), &e) << "it goes with the level";

    // The trailer must let go within the crush itself: the next check runs with no frame in
    // between.
    first->Crush();
    EXPECT_EQ(trailer->Hitched(), nullptr);
    // Brings in a new player car at once. The trailer outlives the first car and is hitched to the
    // second instead of being built again.
    world->holder->OnSecondChance();
    Car* second = world->holder->Player();
    ASSERT_NE(second, first);
    world->Run(0.1f);
    EXPECT_EQ(hitcher.GetTrailer(), trailer) << "one trailer for the arena";
    EXPECT_EQ(trailer->Hitched(), second);
}

TEST_F(RosterTest, MoreCarsThanPointsRepeatPoints) {
    int spawned = 0;
    auto sub = world->holder->CarSpawned.Subscribe([&](Car&, const Game::CarSkin&, Engine::Entity&) { ++spawned; });
    world->levels->SetLevel(MakeLevel(4, 2));
    // The four bots come in at about 0, 2.5, 5 and 7.5 s, so 8 s covers the last one. With the
    // player that makes five cars on two points.
    world->Run(8);
    EXPECT_EQ(spawned, 5);
    EXPECT_EQ(world->holder->Bots().size(), 4u);
}

TEST_F(RosterTest, CrushedBotsAreReplacedFiveSecondsAfterEachDeath) {
    world->levels->SetLevel(MakeLevel(2, 5));
    world->game->StartGame();
    world->Run(3);
    // The copy keeps both pointers at fixed indices while the holder's own list shrinks after the
    // first crush.
    auto bots = world->holder->Bots();
    ASSERT_EQ(bots.size(), 2u);
    bots[0]->Crush();
    world->Run(0.5f);
    bots[1]->Crush();
    // The deaths fall at 3.0 and 3.5 s, and the clock now stands at 7.9 s, just before the first
    // replacement is due at 8.0. The next two runs end at 8.1 and 8.6 s, each letting in one bot,
    // so the two delays run independently.
    world->Run(4.4f);
    EXPECT_EQ(world->holder->Bots().size(), 0u);
    world->Run(0.2f);
    EXPECT_EQ(world->holder->Bots().size(), 1u);
    world->Run(0.5f);
    EXPECT_EQ(world->holder->Bots().size(), 2u);
    // One death must bring one replacement and no more, so the count may not grow past the level's
    // two.
    world->Run(10);
    EXPECT_EQ(world->holder->Bots().size(), 2u);
}

TEST_F(RosterTest, ToMenuCancelsPendingSpawnsAndClearsEveryCar) {
    world->levels->SetLevel(MakeLevel(3, 5));
    world->Run(1);
    world->holder->Bots()[0]->Crush();
    // The clock reaches 4 s with two spawns still waiting: the third bot of the first fill, due at
    // about 5 s, and the replacement for the crushed one, due at 6 s. The 10 s after the menu
    // event run past both.
    world->Run(3);
    world->ui->OnEventCame("ToMenu");
    world->Run(10);
    EXPECT_EQ(world->holder->Bots().size(), 0u);
    EXPECT_EQ(world->holder->Player(), nullptr);
    // Searches the whole scene, so a car that has left the holder's lists but still exists would
    // also be caught.
    EXPECT_EQ(world->scene.FindComponents<Car>().size(), 0u);
}

TEST_F(RosterTest, PlayerDeathDuringAMatchEndsItOutsideOneOnlyRespawns) {
    world->levels->SetLevel(MakeLevel(1, 5));
    world->game->StartGame();
    std::vector<std::string> order;
    auto s1 = world->holder->PlayerDied.Subscribe([&] { order.push_back("PlayerDied"); });
    auto s2 = world->game->Stopped.Subscribe([&] { order.push_back("Stopped"); });
    world->Run(1);
    // Leaving through the menu goes the way of a death: the player's death is announced first and
    // the match stops after it. Listeners can rely on that order.
    world->ui->OnEventCame("Exit");
    EXPECT_EQ(order, (std::vector<std::string>{"PlayerDied", "Stopped"}));
    EXPECT_EQ(world->ui->Raised, std::vector<std::string>{"died"});
    EXPECT_FALSE(world->game->IsGameStarted());
    // Sets the same level again to get a fresh player car while no match is running. Crushing that
    // car must add neither an event to the order nor a second "died" message.
    world->levels->SetLevel(*world->levels->CurrentLevel());
    world->Run(1);
    world->holder->Player()->Crush();
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(world->ui->Raised.size(), 1u);
}

TEST_F(RosterTest, EasyStartHalvesNewBotsHealthUntilThePlayerScores) {
    auto& level = MakeLevel(1, 5, true);
    level._scoreToDisableReducedStats = 1;
    world->levels->SetLevel(level);
    world->game->StartGame();
    world->Run(0.1f);
    Car* first = world->holder->Bots().at(0);
    EXPECT_FLOAT_EQ(first->GetHealth()->MaxAmount(), 50);
    // The kill count is set after StartGame, which zeroes it. One kill reaches the level's
    // threshold of 1, so the replacement for the crushed bot gets 100 instead of the halved 50.
    world->kills->KillsAmount = 1;
    first->Crush();
    world->Run(5.1f);
    EXPECT_FLOAT_EQ(world->holder->Bots().at(0)->GetHealth()->MaxAmount(), 100);
}

TEST_F(RosterTest, EasyStartHalvesDamageToThePlayer) {
    auto& level = MakeLevel(1, 5, true);
    world->levels->SetLevel(level);
    world->game->StartGame();
    // Waits out the player's spawn protection, so that the hit below counts.
    world->Run(3.2f);
    Car* player = world->holder->Player();
    float before = player->GetHealth()->Current();
    std::vector<float> damaged;
    auto sub = player->Damaged.Subscribe([&](float d) { damaged.push_back(d); });
    player->Damage(20, world->holder->Bots().at(0));
    EXPECT_FLOAT_EQ(player->GetHealth()->Current(), before - 10);
    // Listeners get the reduced amount: a hit of 20 costs the player 10, and 10 is also what the
    // event reports.
    EXPECT_EQ(damaged, std::vector<float>{10});
}

TEST_F(RosterTest, ABotIsAggressiveWhenTheLevelsChanceReachesTheDraw) {
    auto* garage = world->scene.GetContainer().Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    ASSERT_NE(garage, nullptr);
    struct Case {
        float chance;
        int least, most;  // aggressive bots of 200
    } cases[] = {{0, 0, 0}, {0.25f, 30, 70}, {1, 200, 200}};
    for (const auto& c : cases) {
        Game::LevelInfo& level = MakeLevel(0, 1);
        level._killsToBeginSpawnAggressiveBots = 0;
        level._killsToReachMaxChanceSpawnAggressiveBot = 0;  // no ramp: the maximum at once
        level._maxChanceToSpawnAggressiveBot = c.chance;
        world->levels->SetLevel(level);
        int aggressive = 0;
        auto sub = world->holder->BotSpawned.Subscribe([&](Car&, bool a) { aggressive += a ? 1 : 0; });
        Engine::Entity* point = level.CarSpawnPoints().at(0);
        // Calls CreateBot directly, past the level's own schedule, so that 200 draws need no
        // simulated time. The level itself asks for no bots, which keeps scheduled spawns out of
        // the count.
        for (int i = 0; i < 200; ++i) ASSERT_NE(world->holder->CreateBot(garage->GetSkins().front(), point), nullptr);
        EXPECT_GE(aggressive, c.least) << c.chance;
        EXPECT_LE(aggressive, c.most) << c.chance;
        // Clears the 200 cars before the next case builds its level in the same scene.
        world->ui->OnEventCame("ToMenu");
        world->Run(0.05f);
    }
}

// Kill credit ------------------------------------------------------------------

class KillCreditTest : public RosterTest {
protected:
    // The bots arrive at about 0 and 2.5 s, so at 5.5 s the second is roughly 3 s old. The car
    // pointers are taken only now and belong to this world; a new SetUp must fetch them again.
    void SetUp() override {
        RosterTest::SetUp();
        world->levels->SetLevel(MakeLevel(2, 5));
        world->game->StartGame();
        world->Run(5.5f);  // both bots are in and past their spawn protection
        player = world->holder->Player();
        bots = world->holder->Bots();
        _k = world->kills->KilledByPlayer.Subscribe([this] { ++kills; });
        _a = world->kills->KillAssist.Subscribe([this] { ++assists; });
    }
    Car* player = nullptr;
    std::vector<Car*> bots;
    int kills = 0, assists = 0;
    Engine::Subscription _k, _a;
};

TEST_F(KillCreditTest, TheAttributionCases) {
    // Each row plays some hits, and the victim is crushed afterwards. Together they fix the rules:
    // the last damager gets the kill if the hit is recent, 1.9 s counting and 2.2 s not. A player
    // who hit recently but not last gets an assist, even for 5 against 40. Once the hits are too
    // old, an assist goes to the player only for dealing the most damage, so 5 against 20 earns
    // nothing.
    struct Case {
        const char* what;
        std::function<void(Car& victim, Car& player, Car& other, CarWorld& w)> play;
        int kills, assists;
    } cases[] = {
        {"player hits, crushed 1.9 s later",
         [](Car& v, Car& p, Car&, CarWorld& w) { v.Damage(10, &p); w.Run(1.9f); }, 1, 0},
        {"player deals most, other the last hit",
         [](Car& v, Car& p, Car& o, CarWorld&) { v.Damage(40, &p); v.Damage(5, &o); }, 0, 1},
        {"player before the other's bigger last hit",
         [](Car& v, Car& p, Car& o, CarWorld&) { v.Damage(5, &p); v.Damage(40, &o); }, 0, 1},
        {"player's hit long past, player dealt most",
         [](Car& v, Car& p, Car&, CarWorld& w) { v.Damage(10, &p); w.Run(2.2f); }, 0, 1},
        {"player's hit long past, other dealt most and hit last before the timeout",
         [](Car& v, Car& p, Car& o, CarWorld& w) { v.Damage(5, &p); v.Damage(10, &o); w.Run(0.1f); v.Damage(10, &o); w.Run(2.2f); }, 0, 0},
        {"untouched", [](Car&, Car&, Car&, CarWorld&) {}, 0, 0},
        {"blocked hit by the player is still the last damager",
         [](Car& v, Car& p, Car&, CarWorld&) { v.CreateShieldCopy(); v.Damage(0, &p); }, 1, 0},
    };
    // Each case gets a new world, so damage and counts from one row cannot leak into the next.
    for (const auto& c : cases) {
        kills = assists = 0;
        SetUp();
        Car& victim = *bots[0];
        c.play(victim, *player, *bots[1], *world);
        victim.Crush();
        EXPECT_EQ(kills, c.kills) << c.what;
        EXPECT_EQ(assists, c.assists) << c.what;
        // The counters are checked beside the events, so that a credit that is announced but not
        // stored, or the reverse, fails.
        EXPECT_EQ(world->kills->KillsAmount, c.kills) << c.what;
        EXPECT_EQ(world->kills->AssistAmount, c.assists) << c.what;
        TearDown();
    }
}

TEST_F(KillCreditTest, ThePlayersOwnDeathCountsNothingAndANewMatchZeroesSilently) {
    world->Run(0.5f);  // the second bot past its spawn protection too
    bots[1]->Damage(40, player);
    // The other bot's hit comes last, so the player's 40 earns an assist and not the kill.
    bots[1]->Damage(5, bots[0]);
    bots[1]->Crush();  // an assist
    bots[0]->Damage(10, player);
    bots[0]->Crush();  // a kill
    player->Damage(10, bots[0]);
    player->Crush(Game::CrushCause::Exit);
    EXPECT_EQ(world->kills->KillsAmount, 1);
    EXPECT_EQ(world->kills->AssistAmount, 1);
    EXPECT_EQ(kills + assists, 2);
    // The totals go back to zero while the listeners' own count stays at 2, so anything that shows
    // the totals cannot depend on an event for the reset.
    world->game->StartGame();
    EXPECT_EQ(world->kills->KillsAmount, 0);
    EXPECT_EQ(world->kills->AssistAmount, 0);
    EXPECT_EQ(kills + assists, 2) << "zeroed without an event";
}

}  // namespace
