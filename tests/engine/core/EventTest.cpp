/*
 * Checks two ways of linking parts loosely: events, whose callbacks live as long as their
 * Subscription, and the container, which finds objects by type and optional id. Both have to cope
 * with one side going away first, be it a subscriber, an event or a bound component.
 */
#include "engine/di/Container.h"
#include "engine/events/Event.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

// The callback adds 2 while the subscription is in scope. The later 5 must not arrive, so the sum
// stays 2 and the event holds no callbacks.
TEST(Event, SubscriptionEndsWithItsOwner) {
    Event<int> ev;
    int sum = 0;
    {
        Subscription s = ev.Subscribe([&](int v) { sum += v; });
        ev.Invoke(2);
    }
    ev.Invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_TRUE(ev.Empty());
}

TEST(Event, SubscribeAndUnsubscribeDuringDispatch) {
    Event<> ev;
    std::vector<int> calls;
    // Declared ahead of the first callback, which captures both by reference and changes them
    // while the event is being dispatched.
    Subscription late, second;
    Subscription first = ev.Subscribe([&] {
        calls.push_back(1);
        second.Reset();  // removed before its turn: not called
        late = ev.Subscribe([&] { calls.push_back(3); });
    });
    second = ev.Subscribe([&] { calls.push_back(2); });
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    first.Reset();
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{3})) << "a callback added during a dispatch runs from the next one";
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> ev;
        s = ev.Subscribe([] {});
    }
    s.Reset();
    SUCCEED();
}

namespace {
struct Service : Component {
    WY_COMPONENT(Service)
};
}  // namespace

TEST(Container, BindsByTypeAndIdAndForgetsDestroyedComponents) {
    Scene scene;
    Container& c = scene.GetContainer();
    Entity& e = scene.CreateEntity("S");
    auto& svc = e.AddComponent<Service>();
    c.Bind<Service>(svc);
    Entity& e2 = scene.CreateEntity("G");
    auto& garage = e2.AddComponent<Service>();
    // The same type bound under an id is a separate entry: it does not replace the unnamed
    // binding, and an unknown id gives null, not the unnamed one.
    c.Bind<Service>("Garage", garage);
    EXPECT_EQ(c.Resolve<Service>(), &svc);
    EXPECT_EQ(c.Resolve<Service>("Garage"), &garage);
    EXPECT_EQ(c.Resolve<Service>("Other"), nullptr);

    Container child(&c);
    EXPECT_EQ(child.Resolve<Service>(), &svc) << "a child container sees its parent's bindings";
    auto shared = std::make_shared<int>(7);
    child.BindShared(shared);
    EXPECT_EQ(*child.Resolve<int>(), 7);
    // Lookup goes from child to parent only, so the parent knows nothing of the child's int.
    EXPECT_EQ(c.Resolve<int>(), nullptr);

    scene.Destroy(e);
    // Destroy takes effect at the end of a frame, so a tick is needed before the binding reads as
    // none.
    scene.Tick(0.01f);
    EXPECT_EQ(c.Resolve<Service>(), nullptr) << "a destroyed binding resolves as none";
}
