// The tree component: loading from content, starting only when enabled,
// ticking once per frame, named variables.
#include "BtFixture.h"

#include "engine/bt/BehaviourTree.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"

#include <filesystem>
#include <fstream>

namespace BtTest {
namespace {

namespace fs = std::filesystem;
using S = TaskStatus;

// Runs the tree component in a real scene, with its tree read from a JSON file on disk. SetUp
// writes that file into a temporary folder; Spawn writes a one-component template beside it, loads
// it and returns the component. The tests then tick the scene and read the tree's tick count and
// the static trace in Script, which the base SetUp clears first. IsFlag stands before Drive in the
// sequence, so Drive starts only once IsFlag has seen Go as true.
class TreeComponent : public BtFixture {
protected:
    void SetUp() override {
        BtFixture::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("wy-bt-comp-" + std::to_string(::getpid()));
        fs::create_directories(root / "bots");
        Write("bots/tree.json", R"({"behaviourTree": "T", "variables": {"Go": {"type": "Bool"}},
            "root": {"type": "Sequence", "children": [{"type": "IsFlag", "Id": "Go", "Flag": "Go"},
                                                      {"type": "Answer", "Id": "Drive"}]}})");
        RegisterBehaviourTreeTypes(components);
        library = std::make_unique<ContentLibrary>(root, components);
        scene.SetContent(library.get());
        // The component finds its task registry through the container; the bare scene in the last
        // test leaves this out and gets no tree.
        scene.GetContainer().Bind(registry);
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read at once. It creates no folders: SetUp has to make "bots" first.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    // Each call overwrites bot.json. A failed load or instantiation is recorded as a test failure
    // and gives null, so callers assert on the result before using it.
    BehaviourTree* Spawn(const std::string& componentJson) {
        Write("bot.json", R"({"name": "BotInput", "components": [)" + componentJson + "]}");
        ContentErrors errors;
        auto tpl = library->LoadTemplate("bot.json", errors);
        EXPECT_TRUE(tpl) << errors.ToString();
        Entity* e = tpl ? library->Instantiate(*tpl, scene, nullptr, errors) : nullptr;
        EXPECT_TRUE(e) << errors.ToString();
        return e ? e->GetComponent<BehaviourTree>() : nullptr;
    }
    int Ticks(const std::string& id) {
        int n = 0;
        // The whole entry must match, so "start:Drive" and "end:Drive" add nothing.
        for (auto& t : Script::Trace()) n += t == "tick:" + id;
        return n;
    }

    fs::path root;
    ComponentRegistry components;
    std::unique_ptr<ContentLibrary> library;
};

TEST_F(TreeComponent, LoadsItsTreeAndTicksItOncePerFrame) {
    BehaviourTree* bt = Spawn(R"({"type": "BehaviourTree", "_tree": "bots/tree.json"})");
    ASSERT_TRUE(bt && bt->Tree());
    EXPECT_TRUE(bt->IsRunning());
    bt->SetVariable("Go", SharedVariable<bool>(true));
    // Drive answers Success by default, so each frame completes a run and the next one restarts
    // it: five frames, five ticks.
    for (int i = 0; i < 5; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(bt->Tree()->TickCount(), 5);
    EXPECT_EQ(Ticks("Drive"), 5);
}

TEST_F(TreeComponent, WaitsForEnableBehaviourWhenItDoesNotStartOnItsOwn) {
    BehaviourTree* bt = Spawn(R"({"type": "BehaviourTree", "_tree": "bots/tree.json", "_startWhenEnabled": false})");
    ASSERT_TRUE(bt);
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(bt->IsRunning());
    EXPECT_EQ(Ticks("Drive"), 0);
    // The tree is already loaded here; only its start is held back.
    EXPECT_EQ(bt->Tree()->TickCount(), 0);
    bt->SetVariable("Go", SharedVariable<bool>(true));
    bt->EnableBehaviour();
    EXPECT_TRUE(bt->IsRunning());
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(Ticks("Drive"), 1);
}

TEST_F(TreeComponent, ADisabledComponentStartsNothingUntilEnabled) {
    BehaviourTree* bt = Spawn(R"({"type": "BehaviourTree", "_tree": "bots/tree.json", "enabled": false})");
    ASSERT_TRUE(bt);
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(bt->IsRunning());
    bt->EnableBehaviour();
    scene.Tick(1.0f / 60.0f);
    // Go was never set, so IsFlag fails and Drive is not reached; the tree's own count is what
    // shows the tick.
    EXPECT_EQ(bt->Tree()->TickCount(), 1);
    bt->DisableBehaviour();
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(bt->Tree()->TickCount(), 1);
}

TEST_F(TreeComponent, DisablingStopsTheTreeAndEndsItsRunningTask) {
    BehaviourTree* bt = Spawn(R"({"type": "BehaviourTree", "_tree": "bots/tree.json"})");
    ASSERT_TRUE(bt);
    bt->SetVariable("Go", SharedVariable<bool>(true));
    Script::Results()["Drive"] = S::Running;
    scene.Tick(1.0f / 60.0f);
    // Drive has started but not ended, so whatever appears after this comes from disabling.
    Script::Trace().clear();
    bt->SetEnabled(false);
    EXPECT_EQ(Script::Joined(), "end:Drive");
    EXPECT_FALSE(bt->IsRunning());
}

TEST_F(TreeComponent, AVariableSetBeforeTheTreeExistsIsAppliedWhenItArrives) {
    // Added in code without a template, so there is no tree yet and the variable has to be kept
    // until SetTree.
    BehaviourTree& bt = entity.AddComponent<BehaviourTree>();
    bt.SetVariable("Go", SharedVariable<bool>(true));
    ContentErrors errors;
    bt.SetTree(TreeLoader::Load(*library, "bots/tree.json", registry, errors));
    ASSERT_TRUE(bt.Tree()) << errors.ToString();
    EXPECT_TRUE(bt.Variable<SharedVariable<bool>>("Go")->Value());
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(Ticks("Drive"), 1);
}

TEST_F(TreeComponent, ABrokenTreeFileIsLoggedWhereItIsBrokenAndRunsNothing) {
    // "Drive" is an Id in the other tree, not a registered task type.
    Write("bots/broken.json", R"({"behaviourTree": "B", "root": {"type": "Drive"}})");
    BehaviourTree* bt = Spawn(R"({"type": "BehaviourTree", "_tree": "bots/broken.json"})");
    ASSERT_TRUE(bt);
    EXPECT_EQ(bt->Tree(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bots/broken.json: /root/type: unknown task type 'Drive'"));
    // Nothing is expected afterwards: the test is that a frame passes with a null tree.
    scene.Tick(1.0f / 60.0f);
}

TEST_F(TreeComponent, WithoutARegistryInTheContainerItSaysSo) {
    Scene bare;
    bare.SetContent(library.get());
    ContentErrors errors;
    Write("bot.json", R"({"name": "B", "components": [{"type": "BehaviourTree", "_tree": "bots/tree.json"}]})");
    auto tpl = library->LoadTemplate("bot.json", errors);
    ASSERT_TRUE(tpl);
    Entity* e = library->Instantiate(*tpl, bare, nullptr, errors);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetComponent<BehaviourTree>()->Tree(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no TaskRegistry is bound"));
}

}  // namespace
}  // namespace BtTest
