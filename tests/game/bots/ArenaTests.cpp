// Bots driven by the content's tree in a walled arena: they get free of
// walls, and the aggressive ones ram the others.
#include "BotWorld.h"

#include "engine/bt/BehaviourTree.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "game/bots/BotInput.h"
#include "game/cars/CarCollision.h"

#include <map>
#include <string>

namespace BotTest {
namespace {

class Arena : public ::testing::Test {
protected:
    static constexpr float HALF = 45.0f;  // units from the centre to each wall

    void SetUp() override {
        Engine::RegisterBehaviourTreeTypes(components);
        Game::RegisterBotTypes(components);
        library = std::make_unique<Engine::ContentLibrary>(std::string(WY_SOURCE_DIR) + "/content", components);
        w.scene.SetContent(library.get());
        for (float s : {-1.0f, 1.0f}) {
            w.Box("WallX", {s * HALF, 2, 0}, {1, 4, 2 * HALF}).SetTag("Wall");
            w.Box("WallZ", {0, 2, s * HALF}, {2 * HALF, 4, 1}).SetTag("Wall");
        }
        auto& root = w.scene.CreateEntity("Level");
        auto& points = w.scene.CreateEntity("CarSpawnPoints", &root);
        for (int i = 0; i < 8; ++i)
            w.scene.CreateEntity("P", &points).GetTransform().SetPosition(Dir(i * 45.0f) * 30.0f);
        level = &root.AddComponent<Game::LevelInfo>();
        w.levels->SetLevel(*level);
    }

    Game::Car& MakeBot(int i, bool aggressive) {
        Game::Car& car = w.MakeCar("Bot" + std::to_string(i), Dir(i * 45.0f) * 30.0f, i * 45.0f + 180.0f);
        auto* rb = car.PhysicsBody();
        rb->SetUseGravity(true);
        rb->SetMass(300);
        rb->SetDrag(2.4f);
        rb->SetAngularDrag(4);
        rb->SetConstraints(Engine::Constraints::FREEZE_ROTATION_X | Engine::Constraints::FREEZE_ROTATION_Z);
        car.SetSpeed(70);
        car.SetControl(200);
        car.GetEntity().AddComponent<Game::CarCollision>();
        Engine::ContentErrors errors;
        auto tpl = library->LoadTemplate("bots/bot_input.json", errors);
        Engine::Entity* input = tpl ? library->Instantiate(*tpl, w.scene, &car.GetEntity(), errors) : nullptr;
        EXPECT_TRUE(input) << errors.ToString();
        if (input) input->GetComponent<Game::BotInput>()->Setup(aggressive);
        aggressiveOf[&car] = aggressive;
        return car;
    }

    BotWorld w;
    Engine::ComponentRegistry components;
    std::unique_ptr<Engine::ContentLibrary> library;
    Game::LevelInfo* level = nullptr;
    std::map<const Game::Car*, bool> aggressiveOf;
};

TEST_F(Arena, BotsGetFreeOfWallsAndAggressiveOnesRamTheOthers) {
    std::vector<Engine::Ref<Game::Car>> cars;
    for (int i = 0; i < 8; ++i) cars.emplace_back(&MakeBot(i, i % 2 == 0));
    std::map<bool, float> damageBy;  // by the damager's temper
    auto sub = Game::Car::Hit.Subscribe([&](const Game::CarHit& hit) {
        if (hit.damager && aggressiveOf.count(hit.damager)) damageBy[aggressiveOf[hit.damager]] += hit.healthReduce;
    });
    w.game->StartGame();

    std::vector<float> slowFor(cars.size(), 0), longestSlow(cars.size(), 0);
    const float frame = 1.0f / 60.0f;
    for (int f = 0; f < 60 * 60; ++f) {
        w.Frame();
        for (size_t i = 0; i < cars.size(); ++i) {
            Game::Car* car = cars[i].Get();
            if (!car || car->IsDead() || car->IsUnderStartDelay()) continue;
            slowFor[i] = car->Speed() < 2.0f ? slowFor[i] + frame : 0.0f;
            longestSlow[i] = std::max(longestSlow[i], slowFor[i]);
        }
    }
    RecordProperty("damage_by_aggressive", std::to_string(damageBy[true]));
    RecordProperty("damage_by_calm", std::to_string(damageBy[false]));
    for (size_t i = 0; i < cars.size(); ++i) EXPECT_LT(longestSlow[i], 5.0f) << "bot " << i << " stood still";
    EXPECT_GT(damageBy[true], damageBy[false]) << "aggressive " << damageBy[true] << ", calm " << damageBy[false];
    EXPECT_GT(damageBy[true], 0.0f);
}

}  // namespace
}  // namespace BotTest
