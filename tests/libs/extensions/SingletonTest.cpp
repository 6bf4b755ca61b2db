/*
 * Checks a component base that lets one live instance exist at a time. A component offers itself
 * from Awake, and a later copy is refused, logged and removed at the next tick, while its entity
 * stays. Destroying the accepted instance frees the place, and an instance marked as kept outlives
 * the unloading of the scene root above it.
 */
#include "libs/extensions/SceneLoads.h"
#include "libs/extensions/Singleton.h"

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

class Keeper : public Velmor::Extensions::Singleton<Keeper> {
    WY_COMPONENT(Keeper)
public:
    void Awake() override {
        // The check has to come first: a refused copy still gets through Awake, and anything
        // placed before this line would run for it too.
        if (!AcceptInstance()) return;
        ++initialised;
    }
    int initialised = 0;
};

class Other : public Engine::Component {
    WY_COMPONENT(Other)
};

TEST(Singleton, SecondCopyIsRejectedAndLosesOnlyItsComponent) {
    Engine::LogCapture log;
    Engine::Scene scene;
    auto& first = scene.CreateEntity("First").AddComponent<Keeper>();
    auto& dupEntity = scene.CreateEntity("Second");
    dupEntity.AddComponent<Other>();
    auto& dup = dupEntity.AddComponent<Keeper>();

    EXPECT_EQ(Keeper::Instance(), &first);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[(anonymous namespace)::Keeper] Instance already exist. This one will be destroyed"));
    EXPECT_EQ(first.initialised, 1);
    // dup may be read only before the tick below, which removes the component.
    EXPECT_EQ(dup.initialised, 0) << "a rejected copy runs none of its own initialisation";
    scene.Tick(1.0f / 60);
    EXPECT_EQ(dupEntity.GetComponent<Keeper>(), nullptr);
    EXPECT_NE(dupEntity.GetComponent<Other>(), nullptr);
    EXPECT_EQ(Keeper::Instance(), &first);
}

TEST(Singleton, ADestroyedInstanceMakesRoomForTheNextCopy) {
    Engine::Scene scene;
    auto& firstEntity = scene.CreateEntity("First");
    firstEntity.AddComponent<Keeper>();
    scene.Destroy(firstEntity);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    // Capturing starts here, so the count covers only the creation of the next copy.
    Engine::LogCapture log;
    auto& next = scene.CreateEntity("Next").AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &next);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST(Singleton, KeptInstanceSurvivesTheUnloadOfItsSceneWithAWarningWhenNotAtTheRoot) {
    Engine::LogCapture log;
    Engine::Scene scene;
    auto& sceneRoot = scene.CreateEntity("LoadingScene");
    auto& holder = scene.CreateEntity("Holder", &sceneRoot);
    // Kept inactive while the component is added and configured, so that the keep flag is already
    // set when activation makes it take effect.
    holder.SetActive(false);
    auto& keeper = holder.AddComponent<Keeper>();
    keeper.SetKeepAcrossScenes(true);
    holder.SetActive(true);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "not at the scene root"));
    EXPECT_TRUE(Velmor::Extensions::SceneLoads::IsKept(holder));

    Velmor::Extensions::SceneLoads::Unload(sceneRoot);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(scene.Find("LoadingScene"), nullptr);
    EXPECT_EQ(Keeper::Instance(), &keeper);
    // The holder was a child of the unloaded root, so it has to be detached from it to survive.
    EXPECT_EQ(holder.Parent(), nullptr);
}

}  // namespace
