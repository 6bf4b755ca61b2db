/*
 * Checks a wrapper that runs one coroutine at a time on an owning component and calls Finished
 * when a run ends by itself. The tests hand it a lambda that makes the routine, count Finished
 * calls in the fixture, and move scene time by hand with Advance. Restart, stop, argument passing,
 * a routine that ends at once and the loss of the owner are covered in turn.
 */
#include "libs/extensions/AsyncFunc.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Routine;
using Velmor::Extensions::AsyncFunc;

namespace {

class Owner : public Engine::Component {
    WY_COMPONENT(Owner)
};

// The time is recorded after the wait, so a run that is cut short leaves no entry. The pointers
// are kept in the coroutine frame, so their targets must outlive the run.
Routine Wait(float seconds, std::vector<float>* ends, const Engine::Time* time) {
    co_await Engine::WaitSeconds{seconds};
    ends->push_back(time->Now());
}

class AsyncFuncTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    // Initialised from scene, so it has to be declared after it.
    Owner& owner = scene.CreateEntity("Owner").AddComponent<Owner>();
    std::vector<float> ends;
    int finished = 0;
};

TEST_F(AsyncFuncTest, StartingTwiceLeavesOneRunAndFinishesOnceAfterTheSecond) {
    int made = 0;
    AsyncFunc<> f(owner, [&] {
        ++made;
        return Wait(1.0f, &ends, &scene.GetTime());
    });
    f.Finished = [&] { ++finished; };
    f.Start();
    EXPECT_EQ(made, 1) << "the wrapped routine is made during Start";
    EXPECT_TRUE(f.IsProcessing());
    scene.Advance(0.5f);
    // The restart at 0.5 s drops the first run, which would have ended at 1.0 s. At 1.25 s nothing
    // has finished yet, and the second run ends at 0.5 + 1.0 = 1.5 s.
    f.Start();
    scene.Advance(0.75f);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(ends.empty());
    scene.Advance(0.5f);
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], 1.5f, 0.05f);
    EXPECT_FALSE(f.IsProcessing());
}

TEST_F(AsyncFuncTest, StopNeverFinishesTheStoppedRun) {
    AsyncFunc<> f(owner, [&] { return Wait(1.0f, &ends, &scene.GetTime()); });
    f.Finished = [&] { ++finished; };
    f.Stop();  // idle: nothing happens
    f.Start();
    scene.Advance(0.5f);
    f.Stop();
    EXPECT_FALSE(f.IsProcessing());
    scene.Advance(2.0f);
    EXPECT_EQ(finished, 0);
    f.Start();
    scene.Advance(1.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(AsyncFuncTest, ArgumentIsPassedToEachRunAndFinishedMayRestart) {
    std::vector<std::string> seen;
    AsyncFunc<std::string> f(owner, [&](std::string page) -> Routine {
        // The inner coroutine takes its values as parameters, which are copied into its frame.
        // Captures would live in the temporary lambda, which is gone before the routine resumes.
        return [](std::string p, std::vector<std::string>* out) -> Routine {
            co_await Engine::NextFrame{};
            out->push_back(p);
        }(std::move(page), &seen);
    });
    f.Finished = [&] {
        // Restarts from inside the callback. The count lets this happen once; without it the runs
        // would follow each other endlessly.
        if (++finished == 1) f.Start("again");
    };
    f.Start("first");
    scene.Advance(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "again"}));
    EXPECT_EQ(finished, 2);
}

TEST_F(AsyncFuncTest, ARoutineWithoutWaitsFinishesWithinStart) {
    AsyncFunc<> f(owner, [] { return []() -> Routine { co_return; }(); });
    // Finished must be set before Start, because this run ends inside that call.
    f.Finished = [&] { ++finished; };
    f.Start();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(f.IsProcessing());
}

TEST_F(AsyncFuncTest, DestroyedOwnerEndsTheRunSilently) {
    AsyncFunc<> f(owner, [&] { return Wait(1.0f, &ends, &scene.GetTime()); });
    f.Finished = [&] { ++finished; };
    f.Start();
    scene.Destroy(owner.GetEntity());
    scene.Advance(2.0f);
    EXPECT_FALSE(f.IsProcessing());
    EXPECT_EQ(finished, 0);
    f.Start();  // no owner: nothing runs
    EXPECT_FALSE(f.IsProcessing());
}

}  // namespace
