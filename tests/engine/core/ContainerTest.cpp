// The container keeps what a component resolved in Inject; a binding made
// after that leaves the component with the earlier answer, and the container
// says so.
#include "engine/di/Container.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

using namespace Engine;

namespace {

struct Clock {
    int hour = 0;
};

// Resolves once, in Inject, and keeps the bare pointer. Nothing refreshes it, so a later binding
// of another Clock leaves this user with the old one, or with null if there was none.
class ClockUser : public Component {
    WY_COMPONENT(ClockUser)
public:
    void Inject(Container& c) override { clock = c.Resolve<Clock>(); }
    Clock* clock = nullptr;
};

struct BindCase {
    const char* name;
    // What happens to the scene's container before and after the user is injected.
    std::function<void(Container&, Clock& first, Clock& second)> before, after;
    bool warns;
};

class ContainerBindAfterInject : public ::testing::TestWithParam<BindCase> {};

// Each case runs its first step, lets a user resolve its Clock, then runs its second step. A
// warning is due exactly when the second step changes what the user would have been given.
TEST_P(ContainerBindAfterInject, WarnsOnlyWhenAnInjectedComponentKeepsAStaleAnswer) {
    const BindCase& tc = GetParam();
    LogCapture log;
    Scene scene;
    Clock first, second;
    auto& di = scene.GetContainer();
    tc.before(di, first, second);
    // Adding the component to a live entity calls Inject at once, so this line is the moment that
    // separates before from after.
    auto& user = scene.CreateEntity("User").AddComponent<ClockUser>();
    tc.after(di, first, second);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "(anonymous namespace)::Clock is bound after it was resolved"), tc.warns)
        << tc.name;
    // The exact count also catches a warning given twice and one with a different text.
    EXPECT_EQ(log.Count(LogLevel::Warning), tc.warns ? 1 : 0) << tc.name;
    // Without a warning, the kept pointer must still be what the container answers now. In the
    // warning cases the two differ by design, so they are not compared.
    if (!tc.warns) {
        EXPECT_EQ(user.clock, di.Resolve<Clock>()) << tc.name;
    }
}

auto nothing = [](Container&, Clock&, Clock&) {};
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainerBindAfterInject,
    ::testing::Values(
        BindCase{"bound first", [](Container& c, Clock& a, Clock&) { c.Bind(a); }, nothing, false},
        BindCase{"bound only after the user resolved none", nothing, [](Container& c, Clock& a, Clock&) { c.Bind(a); },
                 true},
        BindCase{"replaced after the user resolved it", [](Container& c, Clock& a, Clock&) { c.Bind(a); },
                 [](Container& c, Clock&, Clock& b) { c.Bind(b); }, true},
        BindCase{"the same instance bound again", [](Container& c, Clock& a, Clock&) { c.Bind(a); },
                 [](Container& c, Clock& a, Clock&) { c.Bind(a); }, false},
        BindCase{"looked up outside Inject, then bound",
                 [](Container& c, Clock& a, Clock&) {
                     // The empty answer here goes to no component, so binding afterwards leaves
                     // nobody stale and must stay silent.
                     EXPECT_EQ(c.Resolve<Clock>(), nullptr);
                     c.Bind(a);
                 },
                 nothing, false}),
    [](const ::testing::TestParamInfo<BindCase>& i) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so "bound
        // first" becomes "bound_first". The cast to unsigned char is needed because isalnum is
        // undefined for negative values.
        std::string n = i.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ContainerBindAfterInject, ABindingInAChildHidingWhatTheParentGaveWarns) {
    LogCapture log;
    Scene scene;
    Clock parentClock, childClock;
    scene.GetContainer().Bind(parentClock);
    Container child(&scene.GetContainer());
    auto& e = scene.CreateDetached("User", nullptr);
    auto& user = e.AddComponent<ClockUser>();
    // The entity was made detached so that it can go live with the child container. The child has
    // no Clock yet, so the lookup falls through to the parent's; binding one in the child then
    // hides the answer already given.
    scene.GoLive(e, &child);
    EXPECT_EQ(user.clock, &parentClock);
    child.Bind(childClock);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Clock is bound after it was resolved"));
}

}  // namespace
