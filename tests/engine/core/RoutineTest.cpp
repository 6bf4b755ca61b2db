/*
 * Runs coroutines on a component and checks when each kind of wait lets them go on, and what ends
 * them early. StartRoutine runs the body at once up to its first wait; after that the scene's Tick
 * resumes it. A routine belongs to the component that started it, so stopping it, deactivating the
 * entity or destroying the owner ends it without running the rest.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Host : Component {
    WY_COMPONENT(Host)
public:
    std::function<void()> onUpdate;  // run once, from the next Update
    void Update() override {
        // The callback is moved out before it runs. A moved-from function has no specified
        // content, so the member is cleared afterwards; that also drops a callback set during the
        // call.
        if (auto f = std::move(onUpdate)) f();
        onUpdate = nullptr;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Scene scene;
    Entity& entity = scene.CreateEntity("E");
    Host& host = entity.AddComponent<Host>();
    std::vector<std::string> log;
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenWaitsGameTime) {
    // The log comes in as a parameter, not a capture. A coroutine copies its parameters into its
    // own frame, while captures stay in the lambda object, which for the temporary lambdas in the
    // other tests is gone after the statement that starts them.
    auto r = [](std::vector<std::string>* log) -> Routine {
        log->push_back("a");
        co_await WaitSeconds{0.3f};
        log->push_back("b");
    };
    RoutineHandle h = host.StartRoutine(r(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(h.IsRunning());
    // Two frames give 0.2 s, short of 0.3 s.
    Frames(2);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);  // 0.3 s reached (within float drift)
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, GameWaitsHoldAtTimeScaleZeroRealWaitsDoNot) {
    bool game = false, real = false;
    host.StartRoutine([](bool* flag) -> Routine {
        co_await WaitSeconds{0.5f};
        *flag = true;
    }(&game));
    host.StartRoutine([](bool* flag) -> Routine {
        co_await WaitRealSeconds{0.5f};
        *flag = true;
    }(&real));
    scene.GetTime().SetTimeScale(0);
    // Ten frames are 1 s of real time, past the 0.5 s wait, but at scale zero no game time at all.
    // At normal speed, six frames then give 0.6 s, one frame more than the game wait strictly
    // needs.
    Frames(10);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    scene.GetTime().SetTimeScale(1);
    Frames(6);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto child = [](std::vector<std::string>* log) -> Routine {
        log->push_back("child-start");
        co_await NextFrame{};
        log->push_back("child-end");
    };
    auto parent = [](std::vector<std::string>* log, decltype(child) makeChild) -> Routine {
        log->push_back("parent-start");
        co_await makeChild(log);
        log->push_back("parent-end");
    };
    // Started between frames or from an Update, the child's NextFrame resumes in the following frame.
    for (bool fromUpdate : {false, true}) {
        log.clear();
        auto start = [&] { host.StartRoutine(parent(&log, child)); };
        if (fromUpdate) {
            host.onUpdate = start;
            Frames(1);
        } else {
            start();
        }
        EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"})) << fromUpdate;
        Frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"})) << fromUpdate;
    }
}

TEST_F(RoutineTest, WaitUntilEndOfFrameAndStop) {
    int flag = 0;
    host.StartRoutine([](int* flag, std::vector<std::string>* log) -> Routine {
        co_await WaitUntil{[flag] { return *flag == 1; }};
        log->push_back("until");
        co_await WaitEndOfFrame{};
        log->push_back("eof");
    }(&flag, &log));
    Frames(3);
    EXPECT_TRUE(log.empty());
    flag = 1;
    // One frame is enough for both waits: the condition is found true during the frame, and the
    // end of that same frame then releases the second wait.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"until", "eof"}));

    RoutineHandle h = host.StartRoutine([](std::vector<std::string>* log) -> Routine {
        co_await WaitSeconds{0.1f};
        log->push_back("never");
    }(&log));
    host.StopRoutine(h);
    Frames(3);
    // The two entries are "until" and "eof" from before. The stopped routine adds nothing, though
    // 0.3 s pass against its 0.1 s wait.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, StopsWithItsOwnerAndWhenItsEntityIsDeactivated) {
    host.StartRoutine([](std::vector<std::string>* log) -> Routine {
        co_await WaitSeconds{0.1f};
        log->push_back("deactivated-run");
    }(&log));
    // Switching off and on again between frames is enough to end the routine: it is not paused and
    // does not resume on reactivation.
    entity.SetActive(false);
    entity.SetActive(true);
    Frames(3);
    EXPECT_TRUE(log.empty());

    Entity& other = scene.CreateEntity("Other");
    auto& h2 = other.AddComponent<Host>();
    h2.StartRoutine([](std::vector<std::string>* log) -> Routine {
        co_await WaitSeconds{0.25f};  // beyond the frame in which the owner goes
        log->push_back("destroyed-run");
    }(&log));
    scene.Destroy(other);
    Frames(3);
    EXPECT_TRUE(log.empty());
    // The ended routines must also leave the scene's list, not merely stay silent.
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, FiftyFixedFramesEndAOneSecondWait) {
    bool done = false;
    host.StartRoutine([](bool* done) -> Routine {
        co_await WaitSeconds{1.0f};
        *done = true;
    }(&done));
    // 49 steps make 0.98 s, so the wait must still hold. Step 50 reaches 1 s only on paper, as
    // 0.02 has no exact float value and the sum can land just below; without some tolerance the
    // wait could take a 51st frame.
    Frames(49, 0.02f);
    EXPECT_FALSE(done);
    Frames(1, 0.02f);
    EXPECT_TRUE(done) << "50 steps of 0.02 s end a 1 s wait despite float drift";
}

}  // namespace
