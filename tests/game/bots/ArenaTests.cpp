// Bots driven by the content's tree in a walled arena, a few short matches
// long: they get free of walls and corners, cars are destroyed by other cars,
// and the aggressive bots deal more damage than the calm ones.
#include "BotWorld.h"

#include "engine/bt/BehaviourTree.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "game/bots/BotInput.h"
#include "game/cars/CarCollision.h"

#include <algorithm>
#include <map>
#include <string>

namespace BotTest {
namespace {

struct MatchResult {
    float longestSlow = 0;       // s, the longest time any bot spent below 2 units/s
    int destroyedByCars = 0;     // cars whose health another car took
    // A temper that dealt no damage has no entry; reading it with [] adds one at 0, so the sums
    // below need no check.
    std::map<bool, float> damageBy;  // health taken from others, by the damager's temper (true: aggressive)
};

class ArenaMatch {
public:
    static constexpr float HALF = 45.0f;  // units from the centre to each wall
    static constexpr int BOTS = 8;

    // The component types are registered before the library that reads content with them is built.
    // BotWorld's constructor has already seeded Random with 11, so the match's own seed is set
    // here, before the bots are made.
    explicit ArenaMatch(uint64_t seed) {
        Engine::RegisterBehaviourTreeTypes(components);
        Game::RegisterBotTypes(components);
        library = std::make_unique<Engine::ContentLibrary>(std::string(WY_SOURCE_DIR) + "/content", components);
        w.scene.SetContent(library.get());
        for (float s : {-1.0f, 1.0f}) {
            // Each wall is 3 thick and centred 1.5 beyond HALF, which puts its inner face exactly
            // at 45. Its length of 2 * 45 + 6 = 96 reaches the outer faces at 48, so the corners
            // are closed.
            w.Box("WallX", {s * (HALF + 1.5f), 3, 0}, {3, 6, 2 * HALF + 6}).SetTag("Wall");
            w.Box("WallZ", {0, 3, s * (HALF + 1.5f)}, {2 * HALF + 6, 6, 3}).SetTag("Wall");
        }
        auto& root = w.scene.CreateEntity("Level");
        auto& points = w.scene.CreateEntity("CarSpawnPoints", &root);
        for (int i = 0; i < BOTS; ++i)
            w.scene.CreateEntity("P", &points).GetTransform().SetPosition(Dir(i * 45.0f) * 30.0f);
        w.levels->SetLevel(root.AddComponent<Game::LevelInfo>());
        Engine::Random::Seed(seed);
        // Even numbers are aggressive and odd ones calm: four of each, so their damage totals can
        // be compared directly.
        for (int i = 0; i < BOTS; ++i) cars.emplace_back(&MakeBot(i, i % 2 == 0));
    }

    MatchResult Play(float seconds) {
        MatchResult r;
        // Both handlers write into the local r, so their subscriptions are locals declared after
        // it and go out of scope before it does.
        auto destroyed = w.carEvents->Destroyed.Subscribe([&](Game::Car& car) {
            // Adds 1 only when the car died from lost health and some car had damaged it; other
            // crush causes are left out.
            r.destroyedByCars += car.LastCrushCause() == Game::CrushCause::Health && car.MostDamageCar() != nullptr;
        });
        auto hits = w.carEvents->Hit.Subscribe([&](const Game::CarHit& hit) {
            // The count check keeps [] from adding an unknown damager to the map as a calm bot.
            if (hit.damager && aggressiveOf.count(hit.damager)) r.damageBy[aggressiveOf[hit.damager]] += hit.healthReduce;
        });
        w.game->SetStartCheck({});  // bots alone: this match has no player's car to wait for
        w.game->StartGame();
        std::vector<float> slowFor(cars.size(), 0);
        const float frame = 1.0f / 60.0f;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            w.Frame();
            for (size_t i = 0; i < cars.size(); ++i) {
                Game::Car* car = cars[i].Get();
                // Cars that are gone, dead or still held at the start are not counted as standing
                // still.
                if (!car || car->IsDead() || car->IsUnderStartDelay()) continue;
                // Measures an unbroken stretch: 180 slow frames in a row make 3 s, and a single
                // frame at 2 units/s or more starts again from 0.
                slowFor[i] = car->Speed() < 2.0f ? slowFor[i] + frame : 0.0f;
                r.longestSlow = std::max(r.longestSlow, slowFor[i]);
            }
        }
        return r;
    }

private:
    Game::Car& MakeBot(int i, bool aggressive) {
        // The added 180 degrees turns each bot towards the centre: bot 0 stands at z = 30 and
        // heads along -z.
        Game::Car& car = w.MakeCar("Bot" + std::to_string(i), Dir(i * 45.0f) * 30.0f, i * 45.0f + 180.0f);
        auto* rb = car.PhysicsBody();
        // MakeCar switches gravity off for cars that must stay put; these have to drive, so it is
        // switched on again.
        rb->SetUseGravity(true);
        rb->SetMass(300);
        rb->SetDrag(2.4f);
        rb->SetAngularDrag(4);
        // With x and z frozen the car cannot tip over and turns only about the vertical axis.
        rb->SetConstraints(Engine::Constraints::FREEZE_ROTATION_X | Engine::Constraints::FREEZE_ROTATION_Z);
        car.SetSpeed(70);
        car.SetControl(200);
        car.GetEntity().AddComponent<Game::CarCollision>();
        Engine::ContentErrors errors;
        auto tpl = library->LoadTemplate("bots/bot_input.json", errors);
        Engine::Entity* input = tpl ? library->Instantiate(*tpl, w.scene, &car.GetEntity(), errors) : nullptr;
        // An ASSERT cannot be used in a function that returns a value, so a failed load is
        // reported here and the null input is skipped below.
        EXPECT_TRUE(input) << errors.ToString();
        if (input) input->GetComponent<Game::BotInput>()->Setup(aggressive);
        aggressiveOf[&car] = aggressive;
        return car;
    }

    BotWorld w;
    // Declared before the library built on it, so it is destroyed after it.
    Engine::ComponentRegistry components;
    std::unique_ptr<Engine::ContentLibrary> library;
    std::vector<Engine::Ref<Game::Car>> cars;
    std::map<const Game::Car*, bool> aggressiveOf;
};

TEST(Arena, BotsGetFreeRamEachOtherAndTheAggressiveOnesDealMoreDamage) {
    MatchResult total;
    for (uint64_t seed : {100, 101, 102}) {
        // The match is a temporary, torn down at the end of this statement, so no two arenas exist
        // at once.
        MatchResult r = ArenaMatch(seed).Play(60.0f);
        EXPECT_LT(r.longestSlow, 5.0f) << "a bot stood still, seed " << seed;
        total.longestSlow = std::max(total.longestSlow, r.longestSlow);
        // Kills and damage are summed over the three seeds and judged at the end, since one short
        // match may show few; the slow limit must hold in each match.
        total.destroyedByCars += r.destroyedByCars;
        for (bool temper : {true, false}) total.damageBy[temper] += r.damageBy[temper];
    }
    RecordProperty("destroyed_by_cars", total.destroyedByCars);
    RecordProperty("longest_slow_s", std::to_string(total.longestSlow));
    RecordProperty("damage_by_aggressive", std::to_string(total.damageBy[true]));
    RecordProperty("damage_by_calm", std::to_string(total.damageBy[false]));
    EXPECT_GT(total.destroyedByCars, 0);
    EXPECT_GT(total.damageBy[true], total.damageBy[false])
        << "aggressive " << total.damageBy[true] << ", calm " << total.damageBy[false];
}

}  // namespace
}  // namespace BotTest
