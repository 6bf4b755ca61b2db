// The lists the scene keeps so that nothing searches the tree each frame: the
// active, enabled components of a tracked kind, the components each frame
// hook calls, the cached ActiveInHierarchy, and the answers component
// look-ups keep by type.
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A tracked kind and two types of it.
class Beacon : public Component {
    // Files every Beacon under one tracked kind: Lamp and Flare inherit it, and
    // `scene.Tracked<Beacon>()` lists them together without naming either type.
    WY_TRACKED(Beacon)
public:
    std::string label;
};
class Lamp : public Beacon {
    WY_COMPONENT(Lamp)
};
class Flare : public Beacon {
    WY_COMPONENT(Flare)
};

// The labels in the order of the scene's list, so each expected vector below checks the order as
// well as the membership. Components being destroyed are left out because the list may still hold
// them.
std::vector<std::string> Labels(const Scene& scene) {
    std::vector<std::string> out;
    for (Beacon* b : scene.Tracked<Beacon>())
        if (!b->IsDestroying()) out.push_back(b->label);
    return out;
}

TEST(SceneLists, TrackedComponentsFollowEnableDisableHierarchyAndDestruction) {
    Scene scene;
    auto make = [&](Entity& e, const char* label, bool flare) -> Beacon& {
        // The two branches yield `Flare&` and `Lamp&`, which have no common type of their own;
        // casting one to the base lets the other convert to it.
        Beacon& b = flare ? static_cast<Beacon&>(e.AddComponent<Flare>()) : e.AddComponent<Lamp>();
        b.label = label;
        return b;
    };
    Entity& a = scene.CreateEntity("A");
    Entity& b = scene.CreateEntity("B", &a);
    Entity& c = scene.CreateEntity("C");
    make(a, "a", false);
    Beacon& lampB = make(b, "b", true);
    // C goes inactive before it has a component, so its lamp starts out unlisted and is first
    // entered by the activation below.
    c.SetActive(false);
    make(c, "c", false);
    EXPECT_EQ(Labels(scene), (std::vector<std::string>{"a", "b"})) << "both types of the kind; not the inactive one";

    c.SetActive(true);
    EXPECT_EQ(Labels(scene), (std::vector<std::string>{"a", "b", "c"}));
    a.SetActive(false);
    EXPECT_EQ(Labels(scene), (std::vector<std::string>{"c"})) << "a parent's deactivation takes its children out";
    // Switching A off took out "a" and "b" and left "c" alone. Switching it on appends them again,
    // parent before child, so they do not get their old places back.
    a.SetActive(true);
    EXPECT_EQ(Labels(scene), (std::vector<std::string>{"c", "a", "b"})) << "in the order they were enabled";
    lampB.SetEnabled(false);
    EXPECT_EQ(Labels(scene), (std::vector<std::string>{"c", "a"}));
    // Back on the list, "b" moves from one active parent to another. Only then does C go off,
    // which must take "b" along and leave "a", its former parent's lamp.
    lampB.SetEnabled(true);
    b.SetParent(&c);
    c.SetActive(false);
    EXPECT_EQ(Labels(scene), (std::vector<std::string>{"a"})) << "it went with its new parent";

    // B hangs under C by now, so destroying A does not take it along. With C off, "a" was the last
    // label showing.
    scene.Destroy(a);
    EXPECT_TRUE(Labels(scene).empty()) << "a destroyed one is still listed until the end of the frame, and reads so";
    scene.Tick(1.0f / 60);
    // Reads the list itself, since `Labels` would hide an entry that was still waiting to be
    // removed.
    EXPECT_EQ(scene.Tracked<Beacon>().size(), 0u);
    // Both survivors return, C's own lamp before that of its child B; "a" is gone for good.
    c.SetActive(true);
    EXPECT_EQ(Labels(scene), (std::vector<std::string>{"c", "b"}));
}

// Hooks declared in a base class without WY_COMPONENT still count.
struct Ticking : Component {
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};
// Overrides nothing itself: the hooks it listens to must be found in Ticking.
struct Clock : Ticking {
    WY_COMPONENT(Clock)
};
struct Quiet : Component {
    WY_COMPONENT(Quiet)
};

TEST(SceneLists, EachHookCallsTheComponentsThatOverrideItEvenFromABase) {
    // Asked of bare components that belong to no entity: the answer depends on the type alone.
    EXPECT_EQ(Clock().ListenedHooks(), Hooks::UPDATE | Hooks::LATE_UPDATE);
    EXPECT_EQ(Quiet().ListenedHooks(), 0u);

    Scene scene;
    Entity& e = scene.CreateEntity("E");
    e.AddComponent<Quiet>();
    Clock& first = e.AddComponent<Clock>();
    scene.Tick(1.0f / 60);
    // Added after the first tick, so it sees the second and the third: two calls of each hook.
    // `first` leaves the lists between those two, which must neither skip `second` nor call it
    // twice.
    Clock& second = scene.CreateEntity("F").AddComponent<Clock>();
    scene.Destroy(first);
    scene.Tick(1.0f / 60);  // `first` goes at the end of this frame
    scene.Tick(1.0f / 60);
    EXPECT_EQ(second.updates, 2);
    EXPECT_EQ(second.lateUpdates, 2);
    // Only Quiet is left on the entity, yet both hooks are still in its mask: losing a component
    // does not narrow it.
    EXPECT_EQ(e.ListenedHooks(), Hooks::UPDATE | Hooks::LATE_UPDATE);
}

TEST(SceneLists, ActiveInHierarchyFollowsEveryChangeAboveIt) {
    Scene scene;
    Entity& root = scene.CreateEntity("Root");
    Entity& mid = scene.CreateEntity("Mid", &root);
    Entity& leaf = scene.CreateEntity("Leaf", &mid);
    Entity& other = scene.CreateEntity("Other");
    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    };
    // The steps build on one another, so their order matters. For example, "root on, mid still
    // off" expects false only because an earlier step switched Mid off.
    const std::vector<Step> steps = {
        {"all active", [] {}, true},
        {"root off", [&] { root.SetActive(false); }, false},
        {"mid off too", [&] { mid.SetActive(false); }, false},
        {"root on, mid still off", [&] { root.SetActive(true); }, false},
        {"mid on", [&] { mid.SetActive(true); }, true},
        {"other off", [&] { other.SetActive(false); }, true},
        {"leaf moved under other", [&] { leaf.SetParent(&other); }, false},
        {"other on", [&] { other.SetActive(true); }, true},
        {"back under mid, root off", [&] {
             // Root and Mid are both on at this point, so the move alone leaves the leaf active;
             // the change to Root has to reach it through its new parents.
             leaf.SetParent(&mid);
             root.SetActive(false);
         }, false},
        {"leaf to the scene root", [&] { leaf.SetParent(nullptr); }, true},
    };
    for (const Step& s : steps) {
        s.change();
        // Reading the value after every step also fills the cache, so a change that failed to
        // refresh it would show up as a stale answer in the next step.
        EXPECT_EQ(leaf.ActiveInHierarchy(), s.leafActive) << s.what;
    }
}

// An interface beside Component, and a type that is both.
struct Switchable {
    virtual ~Switchable() = default;
    int level = 0;
};
// The Switchable part lies at another address than the Component part, so a look-up has to convert
// the pointer and not merely reinterpret it.
class Dimmer : public Lamp, public Switchable {
    WY_COMPONENT(Dimmer)
};

TEST(SceneLists, ComponentLookupsAnswerAsACastWouldWhateverWasAskedBefore) {
    Scene scene;
    Entity& both = scene.CreateEntity("Both");
    // The Flare is added before the Lamp, which makes it the first Beacon on the entity.
    Flare& flare = both.AddComponent<Flare>();
    Lamp& lamp = both.AddComponent<Lamp>();
    Entity& lampOnly = scene.CreateEntity("LampOnly");
    Lamp& onlyLamp = lampOnly.AddComponent<Lamp>();
    Entity& dimmed = scene.CreateEntity("Dimmed");
    Dimmer& dimmer = dimmed.AddComponent<Dimmer>();

    // Each question is asked twice: once to fill the answers, once from them.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first look-up" : "answered from the table");
        EXPECT_EQ(both.GetComponent<Beacon>(), &flare) << "the first component that is one";
        EXPECT_EQ(both.GetComponent<Lamp>(), &lamp);
        EXPECT_EQ(both.GetComponent<Flare>(), &flare);
        EXPECT_EQ(both.GetComponents<Beacon>(), (std::vector<Beacon*>{&flare, &lamp}));
        EXPECT_EQ(lampOnly.GetComponent<Flare>(), nullptr) << "a Flare elsewhere says nothing about a Lamp";
        EXPECT_EQ(lampOnly.GetComponent<Lamp>(), &onlyLamp);
        EXPECT_EQ(lampOnly.GetComponent<Dimmer>(), nullptr) << "a base is not its subclass";
        EXPECT_EQ(dimmed.GetComponent<Lamp>(), &dimmer) << "a subclass is its base";
        EXPECT_EQ(dimmed.GetComponent<Switchable>(), static_cast<Switchable*>(&dimmer)) << "an interface, at its own address";
        EXPECT_EQ(lampOnly.GetComponent<Switchable>(), nullptr);
        // Scene-wide and in the order the entities were created. The Flare is a Beacon but no
        // Lamp, so it is missing.
        EXPECT_EQ(scene.FindComponents<Lamp>(), (std::vector<Lamp*>{&lamp, &onlyLamp, &dimmer}));
    }
    // Both passes answered this question with the Flare. No tick runs in between, so a kept answer
    // must not hold on to the component it once found.
    scene.Destroy(flare);
    EXPECT_EQ(both.GetComponent<Beacon>(), &lamp) << "a component on its way out is passed over at once";
}

}  // namespace
