// The life order of components and the frame order of the scene, checked with
// a component that records every call.
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// The recorders write through this pointer, which is set only while a test runs. After TearDown it
// is null, so hooks called when the fixture's scene is destroyed record nothing.
std::vector<std::string>* gCalls = nullptr;

// Writes "tag.Hook" for each call it receives, so a test can compare the whole order as one list.
// The tag tells several recorders apart.
class Recorder : public Component {
    WY_COMPONENT(Recorder)
public:
    explicit Recorder(std::string tag = "r") : _tag(std::move(tag)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void Inject(Container&) override { Add("Inject"); }

private:
    void Add(const char* what) {
        if (gCalls) gCalls->push_back(_tag + "." + what);
    }
    std::string _tag;
};

// Records the scene's calls to a system in the same list as the component hooks, which makes their
// order relative to each other visible. AfterLateUpdate is noted as "sys.Render".
class CountingSystem : public SceneSystem {
public:
    void BeginFrame(Scene&) override { Add("sys.Begin"); }
    void FixedStep(Scene&) override { Add("sys.Fixed"); }
    void AfterUpdate(Scene&) override { Add("sys.AfterUpdate"); }
    void AfterLateUpdate(Scene&) override { Add("sys.Render"); }
    void EndFrame(Scene&) override { Add("sys.End"); }

private:
    void Add(const char* w) {
        if (gCalls) gCalls->push_back(w);
    }
};

// Destroys its target's entity from its own Update.
struct Destroyer : Component {
    WY_COMPONENT(Destroyer)
public:
    Entity* target = nullptr;
    void Update() override {
        if (target) GetScene().Destroy(*target);
        // Cleared so that the request is made once and the pointer is not used again after the
        // entity is gone.
        target = nullptr;
    }
};

class SceneLifeTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
    Scene scene;
};

TEST_F(SceneLifeTest, LifeAndFrameOrder) {
    CountingSystem sys;
    scene.AddSystem(sys);
    Entity& e = scene.CreateEntity("E");
    e.AddComponent<Recorder>();
    // Adding to a live, active entity runs these three hooks inside AddComponent, without a tick.
    // Start is left to the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Inject", "r.Awake", "r.OnEnable"}));
    calls.clear();
    scene.Tick(0.02f);  // exactly one fixed step
    // Start comes before the first FixedUpdate, and the system's step follows the components'
    // step. Updates are finished before the late ones begin, and the system renders after those.
    EXPECT_EQ(calls, (std::vector<std::string>{"sys.Begin", "r.Start", "r.FixedUpdate", "sys.Fixed", "r.Update",
                                               "sys.AfterUpdate", "r.LateUpdate", "sys.Render", "sys.End"}));
    calls.clear();
    scene.Destroy(e);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    // A tick of zero length still runs a whole frame, including its end, but owes no fixed step.
    scene.Tick(0.0f);
    ASSERT_GE(calls.size(), 3u);
    // Counted from the back because the frame's ordinary calls come first. The two hooks are
    // followed only by the system's end of frame.
    EXPECT_EQ(calls[calls.size() - 3], "r.OnDisable");
    EXPECT_EQ(calls[calls.size() - 2], "r.OnDestroy");

    // Destroyed by another component's Update: it has had its Update, it gets no LateUpdate.
    Entity& doomed = scene.CreateEntity("D");
    doomed.AddComponent<Recorder>("d");
    auto& destroyer = scene.CreateEntity("K").AddComponent<Destroyer>();
    // Lets both new components have their Start in a frame of their own, so the list checked below
    // holds no Start.
    scene.Tick(0.0f);
    calls.clear();
    destroyer.target = &doomed;
    scene.Tick(0.0f);
    // The doomed entity was made before the destroyer and so updates first. It is disabled and
    // destroyed after rendering but before the systems' EndFrame. With zero time passed there is
    // no fixed step in the list.
    EXPECT_EQ(calls, (std::vector<std::string>{"sys.Begin", "d.Update", "sys.AfterUpdate", "sys.Render", "d.OnDisable",
                                               "d.OnDestroy", "sys.End"}));
}

TEST_F(SceneLifeTest, InactiveEntityDefersAwakeAndDeactivationDisables) {
    Entity& parent = scene.CreateEntity("P");
    Entity& child = scene.CreateEntity("C", &parent);
    // Only the parent is switched off. The child is inactive through it, which is enough to hold
    // back Awake, while Inject runs at once even so.
    parent.SetActive(false);
    child.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Inject"}));
    scene.Tick(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Inject"})) << "no hook runs while inactive";
    parent.SetActive(true);
    // Together with the earlier tick this makes 0.015 s of game time, below the 0.02 s of one
    // step, so no FixedUpdate appears in the list.
    scene.Tick(0.005f);  // no physics step owed yet
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Inject", "r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    calls.clear();
    parent.SetActive(false);
    // OnDisable comes from within SetActive, with no tick in between.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent, so it becomes active again as soon as the
    // parent does.
    EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(SceneLifeTest, DisabledComponentAwakesButNeitherEnablesNorUpdates) {
    Entity& e = scene.CreateEntity("E");
    // The entity is made inactive first so that the component can be disabled before its Awake. On
    // an active entity, AddComponent would already have run Awake and OnEnable.
    e.SetActive(false);
    auto& r = e.AddComponent<Recorder>();
    r.SetEnabled(false);
    e.SetActive(true);
    scene.Tick(0.01f);
    // Awake depends on the entity being active, not on the component being enabled. Enabling it
    // later brings OnEnable and Start, with no second Awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Inject", "r.Awake"}));
    r.SetEnabled(true);
    scene.Tick(0.005f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Inject", "r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(SceneLifeTest, RefsReadAsNoneOnlyAfterTheEndOfTheFrame) {
    Entity& e = scene.CreateEntity("E");
    Entity& child = scene.CreateEntity("C", &e);
    // One reference each to the destroyed parent, its child and a component of that child. All
    // three must turn to none, though only the parent is passed to Destroy.
    Ref<Entity> ref(e), childRef(child);
    Ref<Recorder> comp(child.AddComponent<Recorder>());
    scene.Destroy(e);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    EXPECT_TRUE(ref->IsDestroying());
    // Lookups drop a dying entity at once, while a Ref holds on to it until the end of the frame,
    // so the two disagree for the rest of this frame.
    EXPECT_EQ(e.FindChild("C"), nullptr) << "a dying child is not found";
    scene.Tick(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(comp);
    EXPECT_EQ(scene.EntityCount(), 0u);
}

// Adds a recorder from inside its own Update, while the scene is going through its components. The
// flag limits this to one recorder, so the following frame can be compared exactly.
struct Spawner : Component {
    WY_COMPONENT(Spawner)
public:
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        GetEntity().AddComponent<Recorder>("late");
    }
};

struct Marker : Component {
    WY_COMPONENT(Marker)
};

struct Counter : Component {
    WY_COMPONENT(Counter)
public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

TEST_F(SceneLifeTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Entity& e = scene.CreateEntity("E");
    e.AddComponent<Spawner>();
    // The hooks that belong to AddComponent run in the middle of the frame, but the newcomer gets
    // neither Update nor LateUpdate in it, since it has not had its Start.
    scene.Tick(0.005f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Inject", "late.Awake", "late.OnEnable"}))
        << "a component made in Update waits for the next frame to start";
    // Two ticks of 0.005 s stay below one fixed step, so FixedUpdate is missing here too.
    scene.Tick(0.005f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Inject", "late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                               "late.LateUpdate"}));
}

// Makes an entity with a recorder in its Update and destroys it (or just the
// recorder) in the same frame, before the recorder ever had its Start.
struct Wrecker : Component {
    WY_COMPONENT(Wrecker)
public:
    explicit Wrecker(bool wholeEntity) : _wholeEntity(wholeEntity) {}
    void Update() override {
        if (_done) return;
        _done = true;
        Entity& wreck = GetEntity().GetScene().CreateEntity("Wreck");
        Recorder& r = wreck.AddComponent<Recorder>("wreck");
        if (_wholeEntity) GetEntity().GetScene().Destroy(wreck);
        else GetEntity().GetScene().Destroy(r);
    }

private:
    bool _wholeEntity;
    bool _done = false;
};

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in Test a second time.
class SceneDestroyUnstarted : public SceneLifeTest, public ::testing::WithParamInterface<bool> {};

// True destroys the whole entity, false only the recorder, and both must give the same list. The
// recorder was enabled, so it is still disabled and destroyed in order, within the frame that made
// it.
TEST_P(SceneDestroyUnstarted, ComponentDestroyedInItsFirstFrameNeverStarts) {
    scene.CreateEntity("E").AddComponent<Wrecker>(GetParam());
    scene.Tick(0.005f);
    EXPECT_EQ(calls, (std::vector<std::string>{"wreck.Inject", "wreck.Awake", "wreck.OnEnable", "wreck.OnDisable",
                                               "wreck.OnDestroy"}));
    calls.clear();
    scene.Tick(0.005f);  // the freed recorder must not be on any queue
    scene.Tick(0.005f);
    EXPECT_TRUE(calls.empty());
}

INSTANTIATE_TEST_SUITE_P(EntityOrComponent, SceneDestroyUnstarted, ::testing::Bool());

TEST(SceneHierarchy, PathsLookupsAndWorldPose) {
    Scene scene;
    Entity& root = scene.CreateEntity("Car");
    Entity& group = scene.CreateEntity("Group", &root);
    Entity& body = scene.CreateEntity("Body", &group);
    Entity& up = scene.CreateEntity("Up", &body);
    EXPECT_EQ(root.FindChild("Group/Body/Up"), &up);
    // A missing link in the middle of the path gives null; the search does not skip ahead to an
    // "Up" further down.
    EXPECT_EQ(root.FindChild("Group/Nope/Up"), nullptr);
    EXPECT_EQ(scene.Find("Car/Group/Body"), &body);
    EXPECT_EQ(up.PathFrom(&root), "Group/Body/Up");

    root.GetTransform().SetPosition({10, 0, 0});
    // A turn of 90 degrees about y carries the local z axis onto world x. The body's offset (0, 0,
    // 2) thus becomes (2, 0, 0), and with the car at x = 10 it stands at x = 12, z = 0.
    root.GetTransform().SetRotation(Math::Euler(0, 90, 0));
    body.GetTransform().SetLocalPosition({0, 0, 2});  // 2 ahead of the car
    Vec3 p = body.GetTransform().Position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4);
    EXPECT_NEAR(p.z, 0.0f, 1e-4);

    // Reparenting keeps the world pose.
    body.SetParent(nullptr);
    Vec3 q = body.GetTransform().Position();
    EXPECT_NEAR(q.x, 12.0f, 1e-4);
    EXPECT_EQ(root.FindChild("Group/Body"), nullptr);
    EXPECT_EQ(body.FindChild("Up"), &up);

    up.AddComponent<Marker>();
    // The search upward begins at the entity itself: the marker sits on "Up", not on a parent.
    EXPECT_NE(up.GetComponentInParent<Marker>(), nullptr);
    EXPECT_NE(body.GetComponentInChildren<Marker>(), nullptr);
    // Inactive entities are passed over by default; the argument true includes them.
    up.SetActive(false);
    EXPECT_EQ(body.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(body.GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(body.GetComponentsInChildren<Marker>(true).size(), 1u);
}

TEST(SceneHierarchy, CannotParentUnderOwnDescendant) {
    Scene scene;
    Entity& a = scene.CreateEntity("A");
    Entity& b = scene.CreateEntity("B", &a);
    // Detaching and attaching again shows that ordinary reparenting works, so the refusal that
    // follows is due to the loop and not to the call itself.
    b.SetParent(nullptr);
    b.SetParent(&a);
    // Accepting this would make A and B each other's parent, and a walk up the hierarchy would
    // never end.
    a.SetParent(&b);  // refused with an error, nothing changes
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST(SceneTime, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
    Scene scene;
    auto& c = scene.CreateEntity("E").AddComponent<Counter>();
    // Sixty frames of 1/60 s make one second, which holds 50 steps of 0.02 s. The frames are
    // shorter than a step, so some of them run none and the remainder is carried over.
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(c.fixed, 50) << "one second is 50 physics steps";
    EXPECT_NEAR(scene.GetTime().Now(), 1.0f, 1e-4);
    scene.GetTime().SetTimeScale(0);
    // A quarter second at scale zero adds nothing to game time and owes no steps, while real time
    // goes from 1 to 1.25 s.
    scene.Tick(0.25f);
    EXPECT_EQ(c.fixed, 50);
    EXPECT_NEAR(scene.GetTime().Now(), 1.0f, 1e-4) << "game time stops";
    EXPECT_NEAR(scene.GetTime().RealNow(), 1.25f, 1e-4) << "real time goes on";
}

}  // namespace
