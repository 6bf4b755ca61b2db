#pragma once
// A scene with one entity and a helper that builds a tree from JSON text.
#include "BtTestTasks.h"

#include "engine/content/ContentError.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace BtTest {

class BtFixture : public ::testing::Test {
protected:
    void SetUp() override { Script::Reset(); }

    /// Builds and starts a tree; fails the test on content errors.
    TaskTree& Run(const std::string& jsonText) {
        ContentErrors errors;
        ReadContext ctx("test_tree.json", errors, nullptr);
        tree = TreeLoader::Build(Json::parse(jsonText), ctx, registry);
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        if (!tree) tree = std::make_unique<TaskTree>();
        tree->Initialise(entity);
        tree->Start();
        Script::Trace().clear();  // keep the awakes out of the tick traces
        return *tree;
    }
    /// The errors of building a tree that should not build.
    ContentErrors Faults(const std::string& jsonText) {
        ContentErrors errors;
        ReadContext ctx("bots/bad_tree.json", errors, nullptr);
        auto t = TreeLoader::Build(Json::parse(jsonText), ctx, registry);
        EXPECT_EQ(t, nullptr);
        return errors;
    }
    std::string TickTrace() {
        Script::Trace().clear();
        last = tree->Tick();
        return Script::Joined();
    }
    void SetFlag(const std::string& name, bool value) {
        tree->Variable<SharedVariable<bool>>(name)->SetValue(value);
    }

    LogCapture log;
    TaskRegistry registry = MakeRegistry();
    Scene scene;
    Entity& entity = scene.CreateEntity("Bot");
    std::unique_ptr<TaskTree> tree;
    TaskStatus last = TaskStatus::Inactive;
};

}  // namespace BtTest
