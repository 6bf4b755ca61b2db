/*
 * Drives an ObjectPool inside a real Scene through building an entity from a Template, returning
 * it, and taking it again. A component that counts its hook calls shows which steps ran, and
 * comparing entity pointers shows whether an instance was reused. Scene, pool and templates are
 * fresh for each test, while the component registry is shared. Ticks stand for frames: they run
 * Update and come between a destroy or clear and the counts read after it.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// Counts its hooks; OnSpawned puts its state back as a pooled component must.
class Lifecycle : public Component {
    WY_COMPONENT(Lifecycle)
public:
    int awake = 0, enabled = 0, disabled = 0, spawned = 0, despawned = 0, updates = 0;
    int health = 10;
    bool returnNow = false;
    // Stays null until Inject runs, so Update checks it before use.
    ObjectPool* pool = nullptr;
    void Inject(Container& c) override { pool = c.Resolve<ObjectPool>(); }
    void Awake() override { ++awake; }
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
    void OnSpawned() override {
        ++spawned;
        // Must match the field's initial value: a reused instance is not constructed again, so
        // health lowered to 3 in one life would otherwise carry into the next.
        health = 10;
        returnNow = false;
    }
    void OnDespawned() override { ++despawned; }
    void Update() override {
        // Counted before the possible return, so the frame in which the instance leaves is still
        // included.
        ++updates;
        // Like a despawner: the instance sends itself back from its own Update.
        if (returnNow && pool) pool->Return(GetEntity());
    }
};

class ObjectPoolTest : public testing::Test {
protected:
    ObjectPoolTest() : library(WY_SOURCE_DIR, Registry()) {
        scene.SetContent(&library);
        // Bound before any Take, so that Inject can resolve the pool when an instance is built.
        // All members exist by the time this body runs, although the pool is declared below.
        scene.GetContainer().Bind<ObjectPool>(pool);
    }
    // Runs while the pool, templates and library are still alive; member destruction alone would
    // take the pool down before the scene.
    void TearDown() override { scene.Shutdown(); }

    static const ComponentRegistry& Registry() {
        // Built on the first call and kept until the process ends, so the reference handed to each
        // test's library stays valid.
        static ComponentRegistry registry = [] {
            ComponentRegistry r;
            r.RegisterComponent<Lifecycle>();
            return r;
        }();
        return registry;
    }

    ContentLibrary library;
    // Must stay above the pool, which is constructed from it.
    Scene scene;
    ObjectPool pool{scene};
    // The scale differs from 1 so that a restored template scale can be told from a plain default,
    // and the inactive child shows whether hooks reach components that are not running.
    Template zombie{"test/zombie.json", Json::parse(R"({
        "name": "Zombie", "scale": [2, 2, 2], "components": [{"type": "Lifecycle"}],
        "children": [{"name": "Ragdoll", "active": false, "components": [{"type": "Lifecycle"}]}]})")};
    Template coin{"test/coin.json", Json::parse(R"({"name": "Coin", "components": [{"type": "Lifecycle"}]})")};
};

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(ObjectPoolTest, TakeBuildsReturnKeepsTakeAgainReuses) {
    Entity& spawner = scene.CreateEntity("Populator");
    // The offset separates world from local coordinates: if Take treated its position as local, x
    // would come out as 101 instead of 1.
    spawner.GetTransform().SetLocalPosition(Vec3{100, 0, 0});
    const Quat facing = Math::Euler(0, 90, 0);
    Entity* first = pool.Take(zombie, Vec3{1, 0, 2}, facing, &spawner);
    ASSERT_NE(first, nullptr);
    auto* life = first->GetComponent<Lifecycle>();
    auto* ragdoll = first->FindChild("Ragdoll")->GetComponent<Lifecycle>();
    EXPECT_EQ(first->Parent(), &spawner);
    ExpectNear(first->GetTransform().Position(), Vec3{1, 0, 2});
    EXPECT_NEAR(Math::Angle(first->GetTransform().Rotation(), facing), 0.0f, 0.01f);
    EXPECT_EQ(life->awake, 1);
    EXPECT_EQ(life->enabled, 1);
    EXPECT_EQ(life->spawned, 1);
    EXPECT_EQ(ragdoll->spawned, 1);  // components of inactive children are reset too
    EXPECT_EQ(pool.CountActive(zombie), 1);

    life->health = 3;
    first->GetTransform().SetLocalScale(Vec3{0, 0, 0});  // shrunk by a death animation
    EXPECT_TRUE(pool.Return(*first));
    EXPECT_EQ(life->despawned, 1);
    EXPECT_EQ(life->disabled, 1);
    EXPECT_FALSE(first->ActiveSelf());
    // A returned instance leaves its parent for the pool's own holder entity, so it no longer
    // depends on the spawner.
    EXPECT_EQ(first->Parent()->Name(), "ObjectPool");
    EXPECT_EQ(pool.CountInactive(zombie), 1);
    EXPECT_EQ(pool.CountActive(zombie), 0);

    Entity* second = pool.Take(zombie, Vec3{-5, 1, 0}, Quat{1, 0, 0, 0});
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->ActiveInHierarchy());
    EXPECT_EQ(second->Parent(), nullptr);
    ExpectNear(second->GetTransform().Position(), Vec3{-5, 1, 0});
    ExpectNear(second->GetTransform().LocalScale(), Vec3{2, 2, 2});
    // Awake belongs to the instance and stays at 1, while enabling and spawning belong to each
    // take and reach 2.
    EXPECT_EQ(life->awake, 1);
    EXPECT_EQ(life->enabled, 2);
    EXPECT_EQ(life->spawned, 2);
    EXPECT_EQ(life->health, 10);
    EXPECT_EQ(pool.CountInactive(zombie), 0);
}

TEST_F(ObjectPoolTest, EachTemplateHasItsOwnPool) {
    Entity* z = pool.Take(zombie, Vec3{0}, Quat{1, 0, 0, 0});
    // Leaves an idle zombie behind, which a pool shared between templates could wrongly hand out
    // as the coin.
    pool.Return(*z);
    Entity* c = pool.Take(coin, Vec3{0}, Quat{1, 0, 0, 0});
    EXPECT_NE(c, z);
    EXPECT_EQ(c->Name(), "Coin");
    EXPECT_EQ(pool.CountInactive(zombie), 1);
    EXPECT_EQ(pool.Take(zombie, Vec3{0}, Quat{1, 0, 0, 0}), z);
}

TEST_F(ObjectPoolTest, ReturningWhatThePoolDidNotMakeOrTwice) {
    LogCapture log;
    Entity& stranger = scene.CreateEntity("Stranger");
    EXPECT_FALSE(pool.Return(stranger));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ObjectPool] 'Stranger' was not taken from the pool"));
    // Return reports false, yet the entity is still marked for destruction, so the caller does not
    // keep it.
    EXPECT_TRUE(stranger.IsDestroying());

    Entity* z = pool.Take(zombie, Vec3{0}, Quat{1, 0, 0, 0});
    EXPECT_TRUE(pool.Return(*z));
    // A second entry for the same instance would let two takes hand out one entity; the hook count
    // and idle count both stay at 1.
    EXPECT_FALSE(pool.Return(*z));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Zombie' is already back in the pool"));
    EXPECT_EQ(z->GetComponent<Lifecycle>()->despawned, 1);
    EXPECT_EQ(pool.CountInactive(zombie), 1);
}

// Kept instances outlive what they hung under; instances destroyed with it are forgotten.
TEST_F(ObjectPoolTest, LevelDestructionTakesOutOnlyTheInstancesStillInIt) {
    Entity& level = scene.CreateEntity("Level");
    Entity* kept = pool.Take(zombie, Vec3{0}, Quat{1, 0, 0, 0}, &level);
    Entity* lost = pool.Take(zombie, Vec3{0}, Quat{1, 0, 0, 0}, &level);
    // Moves this instance out of the level before the level is destroyed; the other one still
    // hangs under it.
    pool.Return(*kept);
    scene.Destroy(level);
    scene.Tick(0.02f);
    EXPECT_EQ(pool.CountActive(zombie), 0);
    EXPECT_EQ(pool.CountInactive(zombie), 1);
    EXPECT_TRUE(pool.Owns(*kept));
    Entity* again = pool.Take(zombie, Vec3{0}, Quat{1, 0, 0, 0});
    EXPECT_EQ(again, kept);
    Entity* fresh = pool.Take(zombie, Vec3{0}, Quat{1, 0, 0, 0});
    // Not compared with the destroyed instance, because a new entity may be given the same
    // address.
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetComponent<Lifecycle>()->awake, 1);
    (void)lost;
}

// The instance returns itself from its own Update; kept, it gets no more frames.
TEST_F(ObjectPoolTest, InstanceReturnsItselfDuringAFrame) {
    Entity* z = pool.Take(zombie, Vec3{0}, Quat{1, 0, 0, 0});
    auto* life = z->GetComponent<Lifecycle>();
    ASSERT_EQ(life->pool, &pool);  // injected from the scene's container
    scene.Tick(0.02f);
    life->returnNow = true;
    scene.Tick(0.02f);
    EXPECT_FALSE(z->ActiveSelf());
    // Read after the returning frame, so any later increase means an idle instance was updated.
    int updates = life->updates;
    scene.Tick(0.02f);
    EXPECT_EQ(life->updates, updates);
    EXPECT_EQ(pool.Take(zombie, Vec3{0}, Quat{1, 0, 0, 0}), z);
    scene.Tick(0.02f);
    EXPECT_EQ(life->updates, updates + 1);
    EXPECT_TRUE(z->ActiveSelf());  // OnSpawned cleared returnNow
}

TEST_F(ObjectPoolTest, PrewarmedInstancesWakeOnTheirFirstTake) {
    pool.Prewarm(coin, 3);
    EXPECT_EQ(pool.CountInactive(coin), 3);
    Entity* holder = scene.Find("ObjectPool");
    ASSERT_NE(holder, nullptr);
    // Held in a separate vector, since the Take below moves one child out of the holder.
    std::vector<Entity*> coins = holder->Children();
    ASSERT_EQ(coins.size(), 3u);
    for (Entity* e : coins) EXPECT_EQ(e->GetComponent<Lifecycle>()->awake, 0);
    Entity* c = pool.Take(coin, Vec3{0, 3, 0}, Quat{1, 0, 0, 0});
    EXPECT_EQ(pool.CountInactive(coin), 2);
    EXPECT_EQ(c->GetComponent<Lifecycle>()->awake, 1);
    EXPECT_EQ(c->GetComponent<Lifecycle>()->spawned, 1);
    // Three prewarmed less one taken leaves two idle instances to clear.
    EXPECT_EQ(pool.Clear(), 2);
    scene.Tick(0.02f);
    EXPECT_EQ(pool.CountInactive(coin), 0);
    EXPECT_TRUE(c->ActiveSelf());  // instances out in the scene are not touched
    EXPECT_TRUE(pool.Uses(coin)) << "one is out: its template must stay";
    EXPECT_FALSE(pool.Uses(zombie));
    EXPECT_TRUE(pool.Return(*c));
    EXPECT_EQ(pool.Clear(), 1);
    scene.Tick(0.02f);
    // The template is free only once no instance is idle or out in the scene.
    EXPECT_FALSE(pool.Uses(coin));
}

TEST_F(ObjectPoolTest, BrokenTemplateGivesNothingAndSaysWhy) {
    Template broken{"test/broken.json", Json::parse(R"({"name": "Broken", "components": [{"type": "Nope"}]})")};
    LogCapture log;
    size_t before = scene.EntityCount();
    EXPECT_EQ(pool.Take(broken, Vec3{0}, Quat{1, 0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "test/broken.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
    // A failed build leaves no partly made entity behind.
    EXPECT_EQ(scene.EntityCount(), before);
}
