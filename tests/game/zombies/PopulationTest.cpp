// The zombie population: the match-start ring, the interval spawns with their
// wall and ground tests and their limit, the anchor, the progress arithmetic,
// the direction arrow and the distance destroyer.
#include "engine/physics/BoxCollider.h"
#include "game/zombies/DistanceDestroyer.h"
#include "game/zombies/ZombieAnchorSetter.h"
#include "game/zombies/ZombiePopulator.h"
#include "tests/game/zombies/Settings.h"
#include "tests/game/zombies/ZombieWorld.h"

#include <gtest/gtest.h>

using namespace ZombieTest;
using Game::Zombie;

namespace {

// Each test gets a world of its own and an anchor entity. The raw anchor pointer belongs to the
// world's scene and must not be used after the world is gone.
class Population : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<ZombieWorld>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        anchor = &w->scene().CreateEntity("Anchor");
        // The anchor hangs at a height of 3, so a zombie found at height 0 shows that the ground
        // and not the anchor sets its height.
        anchor->GetTransform().SetPosition({5, 3, -2});
    }
    // The setup callback runs before injection and activation, so changed settings are there when
    // the populator starts working. An empty callback is skipped, since calling an empty
    // std::function throws.
    Game::ZombiePopulator& MakePopulator(const std::function<void(Game::ZombiePopulator&)>& setup = {}) {
        auto& e = w->scene().CreateEntity("Populator", w->zombieRoot);
        e.SetActive(false);
        auto& p = e.AddComponent<Game::ZombiePopulator>();
        p.SetZombieTemplate(Engine::TemplateRef("zombie.json", w->library.get()));
        if (setup) setup(p);
        p.Inject(w->scene().GetContainer());
        e.SetActive(true);
        return p;
    }
    // Dead zombies stay in this list while their bodies are still around, so a test that needs
    // living ones has to filter by IsAlive.
    std::vector<Zombie*> Zombies() const {
        std::vector<Zombie*> out;
        for (Zombie* z : w->zombieRoot->GetComponentsInChildren<Zombie>()) out.push_back(z);
        return out;
    }
    // Distance on the ground plane only. Height is left out because the anchor may hang above the
    // ground and a rising zombie starts below it.
    static float Flat(const Engine::Vec3& a, const Engine::Vec3& b) { return glm::length(Engine::Vec2{a.x - b.x, a.z - b.z}); }

    std::unique_ptr<ZombieWorld> w;
    Engine::Entity* anchor = nullptr;
};

// Checks the default ring: 21 zombies between 20 and 40 units from the anchor, each turned towards
// it. The goal is 100 although only 21 stand, because it is the populator's total and not the
// number present.
TEST_F(Population, AMatchStartRingsTheAnchorWithTwentyOneZombiesFacingIt) {
    auto& p = MakePopulator();
    p.SetAnchor(*anchor);
    w->scene().Tick(FRAME);
    w->game().StartGame();
    auto zombies = Zombies();
    ASSERT_EQ(zombies.size(), 21u);
    EXPECT_EQ(p.ZombieCounter(), 21);
    for (Zombie* z : zombies) {
        Engine::Vec3 at = z->GetTransform().Position();
        EXPECT_EQ(at.y, 0);
        float d = Flat(at, anchor->GetTransform().Position());
        EXPECT_GE(d, 20 - 1e-3f);
        EXPECT_LE(d, 40 + 1e-3f);
        Engine::Vec3 toAnchor = anchor->GetTransform().Position() - at;
        // The height difference is dropped so that only headings are compared; 0.9999 allows a
        // little under one degree.
        toAnchor.y = 0;
        EXPECT_GT(glm::dot(z->GetTransform().Forward(), glm::normalize(toAnchor)), 0.9999f);
    }
    // The populator's total is the match's goal, the progress 0.
    w->scene().Tick(FRAME);
    EXPECT_EQ(w->progress->Max(), 100);
    EXPECT_EQ(w->progress->Current(), 0);
    EXPECT_EQ(w->progress->Current(), 0);
}

TEST_F(Population, RingPlacesWithoutGroundAreDrawnAgain) {
    auto& p = MakePopulator();
    anchor->GetTransform().SetPosition({200, 0, 0});  // on the ground's edge: half of the ring is over the void
    p.SetAnchor(*anchor);
    w->scene().Tick(FRAME);
    w->game().StartGame();
    auto zombies = Zombies();
    // If about half of the draws miss, ten misses in a row come up once in 1024 places. The bound
    // of 19 still lets two of the 21 places stay empty.
    EXPECT_GE(zombies.size(), 19u) << "ten draws find ground for nearly every place";
    for (Zombie* z : zombies) EXPECT_LE(z->GetTransform().Position().x, 200.0f);
    // Five seconds give the ground check time to act: a zombie placed over the void would be dead
    // by now. No player's car exists, so none walks off the edge by itself.
    w->Run(5);
    for (Zombie* z : zombies) EXPECT_TRUE(z->IsAlive());
}

// The match's zombies go with it, whichever way it is left: none dies, none is left standing.
class LeavingTheMatch : public Population, public ::testing::WithParamInterface<const char*> {};

// Runs once for each way out of a match. The deaths are counted from before the start, so a zombie
// killed at any point would show.
TEST_P(LeavingTheMatch, TakesTheZombiesAwayWithoutADeath) {
    int deaths = 0;
    auto sub = w->events().ZombieKilled.Subscribe([&](const Game::ZombieDeath&) { ++deaths; });
    auto& p = MakePopulator();
    p.SetAnchor(*anchor);
    w->scene().Tick(FRAME);
    w->game().StartGame();
    w->Run(4);
    // Without this the final check for an empty list would also pass if nothing had ever spawned.
    ASSERT_FALSE(Zombies().empty());
    // The parameter is a C string; the conversion makes this compare the text and not the
    // pointers.
    if (std::string(GetParam()) == "MoveToMenu") {
        w->game().MoveToMenu();
    } else {
        w->world->ui->OnEventCame("ToMenu");
    }
    // A zombie that was still standing would lose its footing here and die of the ground check,
    // which the death counter would catch.
    w->scene().Destroy(*w->scene().Find("Ground"));  // the level and its ground leave with it
    w->Run(2);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(Zombies().empty());
    EXPECT_EQ(w->progress->Current(), 0);
}

INSTANTIATE_TEST_SUITE_P(Population, LeavingTheMatch, ::testing::Values("MoveToMenu", "ToMenu"));

TEST_F(Population, TheRoutineTriesOneSpawnASecondOneUnitFromTheAnchorOnSolidGroundOnly) {
    // With -1 no ring is placed, as the empty count at 0.95 s shows, so every zombie here comes
    // from the interval routine.
    auto& p = MakePopulator([](Game::ZombiePopulator& p) { SetSetting(p, "_prespawnAmount", -1); });
    p.SetAnchor(*anchor);
    w->game().StartGame();
    // The checks fall 0.05 s to either side of a spawn: none at 0.95 s, one at 1.05 s, three at
    // 3.05 s.
    w->Run(0.95f);
    EXPECT_EQ(Zombies().size(), 0u);
    w->Run(0.1f);
    auto zombies = Zombies();
    ASSERT_EQ(zombies.size(), 1u);
    EXPECT_NEAR(Flat(zombies[0]->GetTransform().Position(), anchor->GetTransform().Position()), 1, 0.05f);
    w->Run(2);
    EXPECT_EQ(Zombies().size(), 3u);
    // Outside a match nothing comes.
    w->game().StopGame();
    w->Run(3);
    EXPECT_EQ(Zombies().size(), 3u);
}

TEST_F(Population, ATryTouchingAWallOrOverEmptySpaceSpawnsNothing) {
    auto& p = MakePopulator([](Game::ZombiePopulator& p) { SetSetting(p, "_prespawnAmount", -1); });
    auto& wall = w->scene().CreateEntity("Wall");
    wall.SetTag("Wall");
    wall.GetTransform().SetPosition({5, 0, -2});
    wall.AddComponent<Engine::BoxCollider>().SetSize({0.5f, 4, 0.5f});  // the spawn circle's 1-unit spheres all touch it
    p.SetAnchor(*anchor);
    w->game().StartGame();
    // Five tries fall within 5.05 s and all are blocked by the wall.
    w->Run(5.05f);
    EXPECT_EQ(Zombies().size(), 0u);
    w->scene().Destroy(wall);
    // The anchor is moved after it was handed over, so this also relies on the populator reading
    // its current position at each try.
    anchor->GetTransform().SetPosition({1000, 0, 0});  // beyond the ground: nothing under the tries
    w->Run(3);
    EXPECT_EQ(Zombies().size(), 0u);
    anchor->GetTransform().SetPosition({0, 0, 0});
    // One more second holds one more try. It succeeds, which shows that blocked tries neither stop
    // the routine nor pile up into several spawns.
    w->Run(1);
    EXPECT_EQ(Zombies().size(), 1u);
}

TEST_F(Population, AfterAHundredSpawnsSinceTheMenuNoMoreComeUntilTheNextMenu) {
    // The setting is a rate: a higher number means more tries. The ring brings 21, so 79 spawns
    // are still needed, and 4 s at 60 frames leave room for up to 240 tries.
    auto& p = MakePopulator([](Game::ZombiePopulator& p) { SetSetting(p, "_spawnFrequency", 50.0f); });
    p.SetAnchor(*anchor);
    Game::Car& player = w->MakePlayer({0, 0.5f, 300});
    w->scene().Tick(FRAME);
    w->game().StartGame();  // the ring counts too
    w->Run(4);  // a try every frame, at most
    EXPECT_EQ(p.ZombieCounter(), 100);
    // The deaths are credited to the player. The counter must stay at 100, since it counts what
    // has spawned and not what is alive.
    for (Zombie* z : Zombies()) z->Die({0, 0, 0}, Engine::Layers::NameToLayer("Killer"), &player);
    w->Run(1);
    EXPECT_EQ(p.ZombieCounter(), 100);
    EXPECT_EQ(int(Zombies().size()), 100);
    w->game().StopGame();
    w->game().MoveToMenu();
    // Returning to the menu is what clears the counter; only then can a new match spawn again.
    EXPECT_EQ(p.ZombieCounter(), 0);
    w->game().StartGame();
    w->Run(0.5f);
    // More than 21 means that the ring came and the interval spawns also resumed within half a
    // second.
    EXPECT_GT(p.ZombieCounter(), 21);
}

// A match that starts without an anchor places nothing. When the player's car appears the setter
// hands it over, and the ring follows at once, with no frame in between.
TEST_F(Population, TheAnchorIsThePlayersCarAndAMatchStartedBeforeItRingsItOnArrival) {
    auto& p = MakePopulator();
    p.GetEntity().AddComponent<Game::ZombieAnchorSetter>().Inject(w->scene().GetContainer());
    w->scene().Tick(FRAME);
    w->game().StartGame();
    EXPECT_EQ(Zombies().size(), 0u);
    Game::Car& car = w->MakePlayer({50, 0.5f, 0});
    EXPECT_EQ(p.Anchor(), &car.GetEntity());
    auto zombies = Zombies();
    ASSERT_EQ(zombies.size(), 21u);
    for (Zombie* z : zombies) EXPECT_GE(Flat(z->GetTransform().Position(), {50, 0, 0}), 20 - 1e-3f);
}

// No populator exists here, so the goal is the number of zombies registered since the start. Five
// register; a bot's smash and a fall take it down to 3, and the player's three smashes then fill
// it.
TEST_F(Population, WithoutAGoalThePlayersSmashesCountOutOfThoseRegisteredSinceTheStart) {
    Game::Car& player = w->MakePlayer({0, 0.5f, 60});
    Game::Car& bot = w->world->MakeCar({.name = "Bot", .position = {0, 0, -60}});
    const int killer = Engine::Layers::NameToLayer("Killer");
    Zombie& early = w->MakeZombie({-6, 0, 0});
    // A new zombie counts as alive only after its first frame, so a tick has to pass before it can
    // be killed.
    w->scene().Tick(FRAME);
    early.Die({0, 0, 0}, killer, &player);  // a start clears what came before
    w->game().StartGame();
    std::vector<Zombie*> zs;
    for (int i = 0; i < 5; ++i) zs.push_back(&w->MakeZombie({i * 3.0f, 0, 0}));
    w->scene().Tick(FRAME);
    EXPECT_EQ(w->progress->Max(), 5);
    EXPECT_EQ(w->progress->Current(), 0);
    int reached = 0;
    auto sub = w->progress->ProgressReached.Subscribe([&] { ++reached; });
    zs[0]->Die({0, 0, 0}, killer, &player);
    // The second death of the same zombie must not count again.
    zs[0]->Die({0, 0, 0}, killer, &player);
    EXPECT_EQ(w->progress->Current(), 1);
    // A bot's smash and a fall are not the player's: they leave the goal.
    zs[1]->Die({0, 0, 0}, killer, &bot);
    // A death without layer or car stands for a fall, which is nobody's kill.
    zs[2]->Die({0, 0, 0});
    EXPECT_EQ(w->progress->Current(), 1);
    EXPECT_EQ(w->progress->Max(), 3);
    EXPECT_EQ(w->zombies->Cleared(), 3);
    zs[3]->Die({0, 0, 0}, killer, &player);
    EXPECT_FLOAT_EQ(w->progress->Percent(), 2.0f / 3.0f);
    EXPECT_EQ(reached, 0);
    zs[4]->Die({0, 0, 0}, killer, &player);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(w->zombies->Smashed(), 3);
    EXPECT_FALSE(w->game().IsGameStarted()) << "a full progress wins the match";
}

// With a populator the goal stays at its total of 23. Zombies lost to distance or to bots are
// replaced, so the player still needs 23 smashes of his own.
TEST_F(Population, TheTotalIsTheGoalAndAZombieSentBackGivesItsPlaceToAnother) {
    auto& p = MakePopulator([](Game::ZombiePopulator& p) {
        SetSetting(p, "_maxZombiesCount", 23);
        SetSetting(p, "_spawnFrequency", 20.0f);
        SetSetting(p, "_spawnRadius", 5.0f);
    });
    Game::Car& car = w->MakePlayer({0, 0.5f, 0});
    p.SetAnchor(car.GetEntity());
    w->scene().Tick(FRAME);
    w->game().StartGame();
    // The ring places 21, and a rate of 20 leaves ample time in one second for the 2 that are
    // missing.
    w->Run(1);
    EXPECT_EQ(p.ZombieCounter(), 23);
    EXPECT_EQ(w->progress->Max(), 23);
    // One walks off beyond its destroyer's reach: it leaves without counting and another comes.
    Zombie* lost = Zombies().front();
    auto& destroyer = *lost->GetComponent<Game::DistanceDestroyer>();
    // Only this zombie's reach is shortened to 10; moving it to 80 units from the car then puts it
    // far outside.
    SetSetting(destroyer, "_distance", 10.0f);
    int sentBack = 0;
    auto back = destroyer.ObjectDestroyed.Subscribe([&] {
        ++sentBack;
        // By the time the event is raised the zombie has already left the registry.
        EXPECT_FALSE(w->zombies->Contains(*lost));
    });
    lost->GetTransform().SetPosition({0, 0, 80});
    w->Run(0.5f);
    EXPECT_EQ(sentBack, 1);
    EXPECT_EQ(w->progress->Current(), 0);
    EXPECT_EQ(p.ZombieCounter(), 23) << "its place was taken again";
    // Bots' smashes win the player nothing: each gives its place to another zombie.
    Game::Car& bot = w->world->MakeCar({.name = "Bot", .position = {0, 0, -60}});
    const int killer = Engine::Layers::NameToLayer("Killer");
    bool won = false;
    auto sub = w->game().LevelCompleted.Subscribe([&] { won = true; });
    int smashed = 0, byBot = 0;
    // The limit of 60 kills lies well above the 33 that are expected: 10 by the bot and 23 by the
    // player.
    while (!won && smashed + byBot < 60) {
        std::vector<Zombie*> alive;
        // The list also holds corpses and inactive zombies, and killing one of those again would
        // count for nothing.
        for (Zombie* z : Zombies())
            if (z->IsAlive() && z->GetEntity().ActiveInHierarchy()) alive.push_back(z);
        if (alive.empty()) {
            w->Run(0.2f);  // the next ones are on their way
            continue;
        }
        if (byBot < 10) {
            alive.front()->Die({0, 0, 0}, killer, &bot);
            ++byBot;
        } else {
            alive.front()->Die({0, 0, 0}, killer, &car);
            ++smashed;
        }
        w->scene().Tick(FRAME);
    }
    EXPECT_TRUE(won);
    EXPECT_EQ(smashed, 23);
    // The 10 smashes by the bot and the 23 by the player make 33. The zombie sent back for its
    // distance is not among them.
    EXPECT_EQ(w->zombies->Cleared(), 33);
    EXPECT_FALSE(w->game().IsGameStarted());
}

TEST_F(Population, TheArrowPointsAtTheNearestOnlyWhenNoneIsSeenAndAtMostEveryTwoSeconds) {
    w->MakePlayer({0, 0.5f, 0});
    Zombie& far = w->MakeZombie({0, 0, 30});
    Zombie& nearA = w->MakeZombie({10, 0, 0});
    Zombie& nearB = w->MakeZombie({-10, 0, 0});  // as near: registration order decides
    std::vector<Engine::Entity*> shown;
    int hidden = 0;
    auto a = w->progress->ArrowShowed.Subscribe([&](Engine::Entity& e) { shown.push_back(&e); });
    auto b = w->progress->ArrowHided.Subscribe([&] { ++hidden; });
    w->scene().Tick(FRAME);
    far.Renderer()->SetVisibleThisFrame(true);
    w->game().StartGame();
    w->Run(5);
    EXPECT_TRUE(shown.empty());  // one is on screen
    // From here no zombie is on screen. The next decision may be up to 2 s away, hence the wait of
    // 2.1 s.
    far.Renderer()->SetVisibleThisFrame(false);
    ASSERT_TRUE(w->RunUntil([&] { return !shown.empty(); }, 2.1f));
    EXPECT_EQ(shown[0], &nearA.GetEntity());
    w->Run(1.9f);
    EXPECT_EQ(shown.size(), 1u);  // not before 2 s have passed
    // The death hides the arrow in the same call, but the next target waits for the regular
    // decision: 1.9 s have passed since the last one, so it comes within the next 0.2 s.
    nearA.Die({0, 0, 0});
    EXPECT_EQ(hidden, 1);  // a death hides it at once
    ASSERT_TRUE(w->RunUntil([&] { return shown.size() == 2; }, 0.2f));
    EXPECT_EQ(shown[1], &nearB.GetEntity());
}

TEST_F(Population, WithASightRadiusTheArrowLeadsToTheNearestUntilOneIsNearAndKeepsItsStateInTheMargin) {
    SetSetting(*w->zombies, "_recalculationDelay", 1.0f);
    // In sight means within 10 units and out of sight beyond 10 + 4 = 14. Between the two the
    // arrow keeps the state it had, so a zombie at the border does not make it flicker.
    SetSetting(*w->zombies, "_sightRadius", 10.0f);
    SetSetting(*w->zombies, "_sightMargin", 4.0f);
    Game::Car& player = w->MakePlayer({0, 0.5f, 0});
    Zombie& seen = w->MakeZombie({0, 0, 12});
    Zombie& other = w->MakeZombie({-40, 0, 0});
    std::vector<Engine::Entity*> shown;
    int hidden = 0;
    auto a = w->progress->ArrowShowed.Subscribe([&](Engine::Entity& e) { shown.push_back(&e); });
    auto b = w->progress->ArrowHided.Subscribe([&] { ++hidden; });
    w->scene().Tick(FRAME);
    w->game().StartGame();
    // Each step puts the seen zombie at a distance from the car for one decision.
    struct Step {
        float distance;
        size_t shows;
        int hides;
    };
    for (const Step& s : {Step{12, 0, 0},    // in the margin, the arrow down: it stays down
                          Step{16, 1, 0},    // nothing in sight: it points at the nearest, seen or not
                          Step{12, 1, 0},    // in the margin, the arrow up: it stays up, once
                          Step{8, 1, 1},     // in sight: it hides
                          Step{30, 2, 1}}) {  // gone out of sight again
        // The position is taken from the car's current place, so drift of the car or steps of the
        // zombie do not carry over. At 16 and 30 units it is still nearer than the other one at
        // about 40.
        const Engine::Vec3 at = player.GetTransform().Position() + Engine::Vec3{0, 0, s.distance};
        seen.GetTransform().SetPosition({at.x, 0, at.z});
        // The zombie is marked visible in every step, yet the arrow still shows at 16 and 30: with
        // a sight radius set, distance decides and not the renderer.
        seen.Renderer()->SetVisibleThisFrame(true);
        // Slightly longer than the 1 s between decisions, so each step gets its decision.
        w->Run(1.05f);
        EXPECT_EQ(shown.size(), s.shows) << "at " << s.distance;
        EXPECT_EQ(hidden, s.hides) << "at " << s.distance;
    }
    ASSERT_EQ(shown.back(), &seen.GetEntity());
    other.Die({0, 0, 0});
    EXPECT_EQ(hidden, 1) << "another one's death leaves the arrow up";
    seen.Die({0, 0, 0});
    EXPECT_EQ(hidden, 2) << "its target's death takes it down at once";
}

// Both the arrow and the distance test measure from the player's car. Without one, even a zombie
// 100 units out is left alone.
TEST_F(Population, WithoutAPlayersCarTheArrowStaysAndNothingIsSentBack) {
    Zombie& z = w->MakeZombie({100, 0, 0});
    int shown = 0;
    auto a = w->progress->ArrowShowed.Subscribe([&](Engine::Entity&) { ++shown; });
    w->game().StartGame();
    w->Run(5);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(z.GetEntity().ActiveSelf());
}

TEST_F(Population, TheDistanceDestroyerTestsEveryThirdFrameAndReturnsToThePool) {
    w->MakePlayer({0, 0.5f, 0});
    // At 20 units the zombie is outside the reach of 10 from the start, so only the frame count
    // delays its removal: nothing on the first two ticks, gone on the third.
    Zombie& z = w->MakeZombie({0, 0, 20});
    auto& destroyer = *z.GetComponent<Game::DistanceDestroyer>();
    SetSetting(destroyer, "_framesForCheck", 3);
    SetSetting(destroyer, "_distance", 10.0f);
    int destroyed = 0;
    auto sub = destroyer.ObjectDestroyed.Subscribe([&] { ++destroyed; });
    w->scene().Tick(FRAME);
    w->scene().Tick(FRAME);
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(z.GetEntity().ActiveSelf());
    w->scene().Tick(FRAME);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(z.GetEntity().ActiveSelf());
    EXPECT_EQ(w->pool->CountInactive(*w->ZombieTemplate()), 1);
    EXPECT_EQ(w->zombies->Count(), 0);  // out of reach: no longer listed
}

}  // namespace
