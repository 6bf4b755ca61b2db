// The small interface effects (move, scale, shake, the flying trail, the
// clickable element) and the countdown ring, on a scene with its tweens.
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "game/ui/UICircleTimer.h"
#include "game/ui/UIMovableElement.h"
#include "game/ui/UIScalableElement.h"
#include "game/ui/UIShakingElement.h"
#include "game/ui/UITrailEffect.h"
#include "tests/game/zombies/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Waits are made of steps this long, so a moment can be checked no finer than about 0.017 s.
constexpr float FRAME = 1.0f / 60.0f;

// The members are public because the case table's lambdas call Make through a UIEffects reference,
// which protected access would refuse even inside a test class derived from this one.
class UIEffects : public ::testing::Test {
public:
    void SetUp() override {
        tweens = std::make_unique<Engine::TweenSystem>(scene);
        scene.GetContainer().Bind(*tweens);
    }
    // The scene shuts down while the tween system bound in its container still exists. Left to the
    // members' own destruction the order would turn round: tweens is declared last and would go
    // first.
    void TearDown() override {
        scene.Shutdown();
        tweens.reset();
    }
    /// An element with a rectangle at `at` and the component T.
    template <class T>
    T& Make(const Engine::Vec2& at = {10, 20}) {
        auto& e = scene.CreateEntity("Element");
        // The element stays inactive until it has its rectangle, its component and its injection,
        // so whatever runs on activation finds them all in place.
        e.SetActive(false);
        e.AddComponent<Engine::RectTransform>().SetAnchoredPosition(at);
        auto& c = e.AddComponent<T>();
        c.Inject(scene.GetContainer());
        e.SetActive(true);
        return c;
    }
    // Ticks whole frames until the time is used up. The 1e-4 absorbs rounding in the summed time:
    // Run(0.5f) is meant as 30 ticks, and a sum that ends just short of 0.5 would otherwise add a
    // 31st.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) scene.Tick(FRAME);
    }
    static Engine::Vec2 Anchored(Engine::Component& c) { return c.GetComponent<Engine::RectTransform>()->AnchoredPosition(); }

    Engine::Scene scene;
    std::unique_ptr<Engine::TweenSystem> tweens;
};

TEST_F(UIEffects, EachEffectGoesBackToItsStartAtOnceOrOverItsDuration) {
    struct Case {
        const char* name;
        std::function<Game::UIEffect&(UIEffects&)> make;
        std::function<bool(Game::UIEffect&)> atStart;
        bool instantHolds;  // false: a running tween still finishes its course after an instant reset
    };
    auto movedBack = [](Game::UIEffect& e) { return glm::distance(Anchored(e), Engine::Vec2{10, 20}) < 1e-3f; };
    auto sizedBack = [](Game::UIEffect& e) { return glm::distance(e.GetTransform().LocalScale(), Engine::Vec3{1, 1, 1}) < 1e-3f; };
    // A shake is judged by scale and rotation. The absolute value is needed because a quaternion
    // and its negative are the same turn; 0.99999 allows about half a degree.
    auto stillBack = [](Game::UIEffect& e) {
        const Engine::Transform& t = e.GetTransform();
        return glm::distance(t.LocalScale(), Engine::Vec3{1, 1, 1}) < 1e-3f &&
               std::abs(glm::dot(t.Rotation(), Engine::Quat{1, 0, 0, 0})) > 0.99999f;
    };
    // The lambdas spell out their return type because a deduced one would drop the reference and
    // try to return the effect by value.
    const std::vector<Case> cases{
        // The move's default aims at (0, 0), away from its start at (10, 20).
        {"move", [](UIEffects& f) -> Game::UIEffect& { return f.Make<Game::UIMovableElement>(); }, movedBack, false},
        {"scale",
         [](UIEffects& f) -> Game::UIEffect& {
             auto& e = f.Make<Game::UIScalableElement>();
             // The target has to differ from the rest scale of 1, or the check that the effect is
             // under way could not tell it from the start.
             ZombieTest::SetSetting(e, "_targetSize", Engine::Vec3{2, 2, 2});
             return e;
         },
         sizedBack, false},
        {"shake", [](UIEffects& f) -> Game::UIEffect& { return f.Make<Game::UIShakingElement>(); }, stillBack, true},
    };
    for (const Case& c : cases) {
        for (bool instant : {true, false}) {
            // Each pairing of effect and reset kind gets an element of its own, so a tween left
            // running by one cannot reach the next.
            Game::UIEffect& e = c.make(*this);
            e.DoEffect();
            Run(0.4f);
            EXPECT_FALSE(c.atStart(e)) << c.name << " under way";
            e.Reset(instant);
            if (instant) EXPECT_TRUE(c.atStart(e)) << c.name << " at once";
            Run(1.2f);  // every reset animation takes the 1 s default
            // For move and scale an instant reset holds only for the moment: the tween still
            // running carries the element off again, so false is expected. With an animated reset,
            // or with the shake, true is expected.
            EXPECT_EQ(c.atStart(e), !instant || c.instantHolds) << c.name << (instant ? " after an instant reset" : " after the animation");
            scene.Destroy(e.GetEntity());
            scene.Tick(FRAME);
        }
    }
}

// The halfway bounds only exclude both ends, so the test does not depend on the easing curve. The
// y axis covers 2 units while x covers 1, which puts y ahead at any point between.
TEST_F(UIEffects, TheScaleEffectGrowsToItsTargetOverItsDuration) {
    auto& e = Make<Game::UIScalableElement>();
    ZombieTest::SetSetting(e, "_targetSize", Engine::Vec3{2, 3, 1});
    e.DoEffect();
    Run(0.5f);
    const Engine::Vec3 half = e.GetTransform().LocalScale();
    EXPECT_GT(half.x, 1.05f);
    EXPECT_LT(half.x, 1.95f);
    EXPECT_GT(half.y, half.x) << "each axis to its own target";
    Run(0.6f);
    EXPECT_NEAR(glm::distance(e.GetTransform().LocalScale(), Engine::Vec3{2, 3, 1}), 0, 1e-4f);
}

TEST_F(UIEffects, AShakeGoesOnUntilReset) {
    auto& shake = Make<Game::UIShakingElement>();
    shake.DoEffect();
    Run(5.3f);
    EXPECT_TRUE(shake.IsShaking());
    // Tweens are looked up by the address of the component that owns them.
    EXPECT_TRUE(tweens->IsTweening(&shake));
    shake.Reset(false);
    EXPECT_FALSE(shake.IsShaking());
}

TEST_F(UIEffects, ShakingAgainNeitherDoublesNorDrifts) {
    // A full box that fills once more shakes its chest again; a death screen resets it animated and shakes at once.
    auto& shake = Make<Game::UIShakingElement>();
    ZombieTest::SetSetting(shake, "_shakeForce", 0.2f);
    // The largest distance of the x scale from its rest value of 1, taken after every frame and
    // kept across all the restarts.
    float worst = 0;
    auto watch = [&](float seconds) {
        for (float t = 0; t < seconds; t += FRAME) {
            scene.Tick(FRAME);
            worst = std::max(worst, std::abs(shake.GetTransform().LocalScale().x - 1));
        }
    };
    shake.DoEffect();
    watch(0.3f);
    // The restarts come in the middle of a swing. If one took the current pose for the rest pose,
    // or ran beside the old shake, the offsets would add up and exceed the force of 0.2.
    for (int i = 0; i < 3; ++i) {
        shake.DoEffect();
        watch(0.27f);
    }
    shake.Reset(false);
    // The animated reset has had no frame to finish, so this shake starts while the return is
    // still pending.
    shake.DoEffect();
    watch(3);
    EXPECT_LE(worst, 0.2f + 1e-3f) << "one shake at a time, about the rest pose";
    shake.Reset(true);
    EXPECT_NEAR(shake.GetTransform().LocalScale().x, 1, 1e-5f);
}

TEST_F(UIEffects, ATrailWithoutDelayFliesAtOnceAndIsGoneAfterItsFlight) {
    // In the world it flies its position; on a screen, its rectangle across the screen.
    for (bool onScreen : {false, true}) {
        Game::UITrailEffect* trail = nullptr;
        Engine::RectTransform* rect = nullptr;
        if (onScreen) {
            trail = &Make<Game::UITrailEffect>();
            rect = trail->GetComponent<Engine::RectTransform>();
            rect->SetSizeDelta({40, 40});
            // Without a layout pass the rectangle has no place on the screen to read. The 960 by
            // 540 area contains the target at (800, 400).
            rect->Layout(Engine::UiRect{0, 0, 960, 540}, glm::mat3(1.0f));
        } else {
            auto& e = scene.CreateEntity("Trail");
            trail = &e.AddComponent<Game::UITrailEffect>();
            trail->Inject(scene.GetContainer());
        }
        // The handle turns false once the entity is gone, so the last check never touches a
        // destroyed object.
        Engine::Ref<Engine::Entity> e(&trail->GetEntity());
        const Engine::Vec2 from = onScreen ? rect->ScreenPosition() : Engine::Vec2{0, 0};
        trail->Setup({800, 400}, 0);
        Run(0.25f);
        const Engine::Vec3 world = e->GetTransform().Position();
        const Engine::Vec2 at = onScreen ? rect->ScreenPosition() : Engine::Vec2{world.x, world.y};
        EXPECT_GT(at.x, from.x + 50) << "on its way, on screen: " << onScreen;
        EXPECT_LT(at.x, 800) << onScreen;
        // Stops 0.05 s before the full duration. The trail must already be on its target and still
        // exist, so the flight ends before the duration does; the next 0.1 s then passes the end
        // by 0.05 s.
        Run(trail->Duration() - 0.25f - 0.05f);
        ASSERT_TRUE(e);
        const Engine::Vec2 end = onScreen ? rect->ScreenPosition() : Engine::Vec2{e->GetTransform().Position()};
        EXPECT_NEAR(glm::distance(end, Engine::Vec2{800, 400}), 0, 1e-2f) << onScreen;
        Run(0.1f);
        EXPECT_FALSE(e) << "gone after the move and the growth, on screen: " << onScreen;
    }
}

class CircleTimer : public UIEffects {
protected:
    // Builds the timer on an inactive entity, giving it its ring before injection and activation.
    // The ring and view pointers belong to that entity and are valid only while it lives.
    Game::UICircleTimer& MakeTimer() {
        auto& e = scene.CreateEntity("Timer");
        e.SetActive(false);
        e.AddComponent<Engine::RectTransform>();
        ring = &e.AddComponent<Engine::UIImage>();
        view = &e.AddComponent<Engine::UIView>();
        auto& t = e.AddComponent<Game::UICircleTimer>();
        t.SetRing(*ring);
        t.Inject(scene.GetContainer());
        e.SetActive(true);
        scene.Tick(FRAME);
        return t;
    }
    Engine::UIImage* ring = nullptr;
    Engine::UIView* view = nullptr;
};

TEST_F(CircleTimer, EndsOnRealTimeWhileTheGameIsPausedAndCallsBackBeforeItsViewHides) {
    auto& timer = MakeTimer();
    // With a time scale of 0 scaled time stands still, so progress from here on can only come from
    // unscaled time.
    scene.GetTime().SetTimeScale(0);
    int ended = 0;
    bool shownAtEnd = false;
    timer.StartTimer([&] {
        ++ended;
        shownAtEnd = view->IsShownOrShowing();
    });
    EXPECT_FLOAT_EQ(ring->FillAmount(), 1);
    Run(5);
    EXPECT_NEAR(ring->FillAmount(), 0.5f, 0.02f);
    // The waits add up to 9.9 s and then 10.1 s, one on each side of the 10 s end.
    Run(4.9f);
    EXPECT_EQ(ended, 0);
    Run(0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(shownAtEnd) << "the callback runs before the view starts to hide";
    Run(1);
    EXPECT_FALSE(view->IsShownOrShowing());
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(CircleTimer, TheRingPulsesOnceASecondTowardsAColourThatDriftsToItsFinish) {
    auto& timer = MakeTimer();
    timer.StartTimer({});
    // Defaults: white, pulsing towards a colour that goes from white to red over the 10 s.
    struct Window {
        float from, to;  // s since the start
        float lowestGreen;  // the pulse's reddest point in the window, at most
    } windows[] = {{2, 4, 0.85f}, {6, 8, 0.45f}};
    float t = 0;
    for (const Window& w : windows) {
        // Only the gap since the last window is run: 2 s to reach the first, then 6 - 4 = 2 s to
        // reach the second.
        Run(w.from - t);
        float lo = 1, hi = 0;
        for (float at = w.from; at < w.to; at += FRAME) {
            scene.Tick(FRAME);
            lo = std::min(lo, ring->Color().g);
            hi = std::max(hi, ring->Color().g);
        }
        t = w.to;
        EXPECT_LT(lo, w.lowestGreen) << "towards the drifting colour between " << w.from << " and " << w.to << " s";
        EXPECT_GT(hi, 0.95f) << "and back to white between " << w.from << " and " << w.to << " s";
        // White and red both have full red, so that channel must not move whatever the mix.
        EXPECT_NEAR(ring->Color().r, 1, 1e-3f);
    }
}

TEST_F(CircleTimer, StoppedBeforeTheEndItNeverCallsBackNorHides) {
    auto& timer = MakeTimer();
    int ended = 0;
    timer.StartTimer([&] { ++ended; });
    Run(3);
    timer.StopTimer();
    // This takes the clock to 13 s, well past the moment when an unstopped timer would have called
    // back.
    Run(10);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(view->IsShownOrShowing());
    EXPECT_FALSE(tweens->IsTweening(&timer));
}

}  // namespace
