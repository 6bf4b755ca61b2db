// Tweens in a scene: advanced after Update from the scene's virtual clock,
// killed with what they animate, and the Transform conveniences.
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace {

/// Runs a function in Update and another in LateUpdate.
class Hook : public Component {
    WY_COMPONENT(Hook)
public:
    std::function<void()> update, lateUpdate;
    void Update() override {
        if (update) update();
    }
    void LateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
};

class TweenSceneTest : public testing::Test {
protected:
    Scene scene;
    TweenSystem tweens{scene};
    void TearDown() override { scene.Shutdown(); }
};

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(TweenSceneTest, BoundInTheContainerAsTheScenesSystem) {
    EXPECT_EQ(scene.GetContainer().Resolve<TweenSystem>(), &tweens);
    {
        Scene other;
        auto temporary = std::make_unique<TweenSystem>(other);
        EXPECT_EQ(other.GetContainer().Resolve<TweenSystem>(), temporary.get());
        temporary.reset();
        EXPECT_EQ(other.GetContainer().Resolve<TweenSystem>(), nullptr);
        other.Tick(0.1f);  // no dangling system
    }
}

// A tween made in Update gets no time in the frame it was made: a 0.5 s tween
// made at T ends at T + 0.5, seen in LateUpdate.
TEST_F(TweenSceneTest, TweenMadeInUpdateEndsItsDurationLater) {
    Entity& e = scene.CreateEntity("Box");
    Hook& hook = e.AddComponent<Hook>();
    std::vector<float> seen;
    bool completed = false;
    float madeAt = -1, completedAt = -1;
    hook.update = [&] {
        if (madeAt >= 0) return;
        madeAt = scene.GetTime().Now();
        TransformTweens::MoveLocal(tweens, e.GetTransform(), Vec3{5, 0, 0}, 0.5f)
            .SetEase(Ease::Linear)
            .OnComplete([&] {
                completed = true;
                completedAt = scene.GetTime().Now();
            });
    };
    hook.lateUpdate = [&] { seen.push_back(e.GetTransform().LocalPosition().x); };
    for (int i = 0; i < 7; ++i) scene.Tick(0.1f);
    ASSERT_EQ(seen.size(), 7u);
    const float expected[] = {0, 1, 2, 3, 4, 5, 5};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "frame " << i;
    EXPECT_TRUE(completed);
    EXPECT_NEAR(completedAt - madeAt, 0.5f, 1e-5f);
}

TEST_F(TweenSceneTest, GameTweensStopWhileTheGameIsPausedRealTimeOnesDoNot) {
    float game = 0, real = 0;
    tweens.To<float>([&] { return game; }, [&](float v) { game = v; }, 1.0f, 10.0f).SetEase(Ease::Linear);
    bool timerDone = false;
    tweens.To<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 10.0f)
        .SetEase(Ease::Linear)
        .SetRealTime()
        .OnComplete([&] { timerDone = true; });
    scene.GetTime().SetTimeScale(0.0f);
    scene.Advance(5.0f, 0.1f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
    scene.Advance(5.0f, 0.1f);
    EXPECT_TRUE(timerDone);
    scene.GetTime().SetTimeScale(0.5f);
    scene.Advance(1.0f, 0.1f);  // one second of game time
    EXPECT_NEAR(game, 0.1f, 1e-4f);
}

// Destroying what a tween animates kills it at once, before its end runs.
TEST_F(TweenSceneTest, DestroyingTheTargetKillsTheTweenWithoutCallbacks) {
    Entity& car = scene.CreateEntity("Car");
    Entity& item = scene.CreateEntity("Item", &car);
    Hook& holder = car.AddComponent<Hook>();
    int ended = 0;
    TweenHandle disappear = TransformTweens::Scale(tweens, item.GetTransform(), 0.0f, 0.5f)
                                .SetTarget(&holder)
                                .OnComplete([&] { ++ended; })
                                .OnKill([&] { ++ended; });
    scene.Advance(0.4f, 0.1f);
    // The car is destroyed in the frame the disappearance would end.
    holder.update = [&] { scene.Destroy(car); };
    scene.Tick(0.1f);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(disappear.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);

    // A tween kept alive by a component alone dies with the component.
    Entity& other = scene.CreateEntity("Other");
    Hook& fx = other.AddComponent<Hook>();
    float value = 0;
    tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).KillWith(fx);
    scene.Tick(0.1f);
    scene.Destroy(fx);
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSceneTest, KillByTransformOrByTaggedComponent) {
    Entity& e = scene.CreateEntity("Marker");
    Hook& owner = e.AddComponent<Hook>();
    TransformTweens::Scale(tweens, e.GetTransform(), 2.0f, 1.0f);
    TransformTweens::MoveLocal(tweens, e.GetTransform(), Vec3{1, 0, 0}, 1.0f);
    TransformTweens::RotateLocal(tweens, e.GetTransform(), Math::Euler(0, 90, 0), 1.0f).SetTarget(&owner);
    EXPECT_TRUE(tweens.IsTweening(&e.GetTransform()));
    // A tween found by its component, whichever base the pointer is seen through.
    const Component* asBase = &owner;
    EXPECT_TRUE(tweens.IsTweening(asBase));
    scene.Tick(0.1f);
    EXPECT_EQ(tweens.KillByTarget(&e.GetTransform()), 2);
    EXPECT_EQ(tweens.CompleteByTarget(&owner), 1);
    EXPECT_NEAR(Math::Angle(e.GetTransform().LocalRotation(), Math::Euler(0, 90, 0)), 0.0f, 0.01f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSceneTest, TransformConveniencesReachTheirEnds) {
    Entity& parent = scene.CreateEntity("Parent");
    parent.GetTransform().SetLocalPosition(Vec3{10, 0, 0});
    parent.GetTransform().SetLocalScale(Vec3{2, 2, 2});
    parent.GetTransform().SetLocalRotation(Math::Euler(0, 90, 0));
    Entity& child = scene.CreateEntity("Child", &parent);
    Entity& spinner = scene.CreateEntity("Spinner");
    Entity& zombie = scene.CreateEntity("Zombie");
    zombie.GetTransform().SetPosition(Vec3{3, -2, 4});

    Transform& c = child.GetTransform();
    TransformTweens::Move(tweens, c, Vec3{1, 2, 3}, 1.0f);
    TransformTweens::Scale(tweens, c, Vec3{1, 2, 3}, 1.0f);
    TransformTweens::Rotate(tweens, c, Math::Euler(30, 0, 0), 1.0f);
    TransformTweens::MoveY(tweens, zombie.GetTransform(), -5.0f, 1.0f);
    std::vector<float> spin;
    TransformTweens::RotateLocalEuler(tweens, spinner.GetTransform(), Vec3{0, 360, 0}, 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .OnUpdate([&] { spin.push_back(spinner.GetTransform().LocalEulerAngles().y); });
    scene.Advance(0.5f, 0.25f);
    EXPECT_NEAR(spin.back(), 180.0f, 0.05f);  // half a whole turn, not the shortest way to 360
    scene.Advance(0.5f, 0.25f);
    ExpectNear(c.Position(), Vec3{1, 2, 3});
    ExpectNear(c.LocalScale(), Vec3{1, 2, 3});
    EXPECT_NEAR(Math::Angle(c.Rotation(), Math::Euler(30, 0, 0)), 0.0f, 0.01f);
    ExpectNear(zombie.GetTransform().Position(), Vec3{3, -5, 4});
    EXPECT_NEAR(Math::Angle(spinner.GetTransform().LocalRotation(), Quat{1, 0, 0, 0}), 0.0f, 0.05f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The coin: up 5 along its own up in 0.4 s, three loops back and forth, 1.2 s, ending at the top.
TEST_F(TweenSceneTest, CoinBouncesThreeTimesAndEndsAtTheTop) {
    Entity& coin = scene.CreateEntity("Coin");
    coin.GetTransform().SetLocalRotation(Math::Euler(0, 0, 90));  // lying on its side: up is -x
    Vec3 start{1, 0, 0};
    coin.GetTransform().SetPosition(start);
    Vec3 top = start + coin.GetTransform().Up() * 5.0f;
    float doneAt = -1;
    TransformTweens::Move(tweens, coin.GetTransform(), top, 0.4f)
        .SetLoops(3, LoopType::Yoyo)
        .OnComplete([&] { doneAt = scene.GetTime().Now(); });
    scene.Advance(0.8f, 0.02f);
    ExpectNear(coin.GetTransform().Position(), start, 1e-3f);
    scene.Advance(0.4f, 0.02f);
    ExpectNear(coin.GetTransform().Position(), top, 1e-3f);
    EXPECT_NEAR(doneAt, 1.2f, 1e-4f);
}
