/*
 * Drives UIView through its four states, Hidden, Showing, Visible and Hiding, and checks what each
 * change does to events, alpha, scale, pointer hits and the entity's active flag. SetUp builds a
 * menu with linear animations and records its events in order, and Frames advances the scene in
 * fixed steps, so the state at a given frame can be worked out by hand.
 */
#include "UiFixture.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiOperations.h"

using namespace Engine;

class View : public UiFixture {
protected:
    void SetUp() override {
        // The two durations differ, so a test can tell which animation is running. Hiding has its
        // scale switched off and only fades.
        Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Menu", "components": [{"type": "RectTransform"}, {"type": "UIView",
               "_showAnimation": {"_duration": 0.5, "_ease": "Linear", "_scale": 0.5},
               "_hideAnimation": {"_duration": 0.25, "_ease": "Linear", "_scaleEnabled": false}}]},
            {"name": "Popup", "active": false, "components": [{"type": "RectTransform"}, {"type": "UIView"}]}]})");
        view = &Get<UIView>("Menu");
        subs.push_back(view->ShowStarted().Subscribe([this] { events.push_back("show"); }));
        subs.push_back(view->Shown().Subscribe([this] { events.push_back("shown"); }));
        subs.push_back(view->HideStarted().Subscribe([this] { events.push_back("hide"); }));
        subs.push_back(view->Hidden().Subscribe([this] { events.push_back("hidden"); }));
    }
    void Frames(int n) {
        // Each frame is 0.05 s, so 5 frames finish the 0.25 s hide and 10 the 0.5 s show.
        for (int i = 0; i < n; ++i) scene->Tick(0.05f);
    }
    UIView* view = nullptr;
    std::vector<std::string> events;
    std::vector<Subscription> subs;
};

TEST_F(View, StartsAsItsEntityIsActiveOrNot) {
    EXPECT_EQ(view->State(), ViewState::Visible);
    auto* popup = scene->FindComponent<UIView>(true);
    // Passing true includes inactive entities, without which Popup would not be found. It is
    // picked by name because the search also returns Menu.
    for (UIView* v : scene->FindComponents<UIView>(true))
        if (v->ViewName() == "Popup") popup = v;
    EXPECT_EQ(popup->State(), ViewState::Hidden);
    popup->Show(true);
    EXPECT_EQ(popup->State(), ViewState::Visible);
    EXPECT_TRUE(popup->GetEntity().ActiveSelf());
}

TEST_F(View, InstantHideAndShowRaiseBothEvents) {
    view->Hide(true);
    EXPECT_EQ(view->State(), ViewState::Hidden);
    EXPECT_FALSE(view->GetEntity().ActiveSelf());
    view->Hide(true);  // already hidden: nothing
    view->Show(true);
    EXPECT_EQ(view->State(), ViewState::Visible);
    // No frame is ticked here, so an instant change raises its start and end events within the
    // call. The repeated Hide adds none.
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "hidden", "show", "shown"}));
}

TEST_F(View, AnimatesOnRealTimeWhileTheGameIsPaused) {
    // With the scale at 0 the game clock stands still, so an animation running on it would never
    // end.
    scene->GetTime().SetTimeScale(0);
    view->Hide();
    EXPECT_EQ(view->State(), ViewState::Hiding);
    Frames(2);  // 0.1 s of a 0.25 s fade
    EXPECT_NEAR(view->Alpha(), 1 - 0.1f / 0.25f, 1e-4f);
    // Six frames in all, 0.3 s, which is past the end of the fade.
    Frames(4);
    EXPECT_EQ(view->State(), ViewState::Hidden);
    EXPECT_FALSE(view->GetEntity().ActiveSelf());
    EXPECT_EQ(scene->GetTime().Now(), 0.0f);  // the game clock never moved

    view->Show();
    EXPECT_EQ(view->State(), ViewState::Showing);
    EXPECT_TRUE(view->GetEntity().ActiveSelf());
    Frames(5);  // halfway through 0.5 s: half faded in, scaled halfway from 0.5 to 1
    EXPECT_NEAR(view->Alpha(), 0.5f, 1e-4f);
    ui->Layout();
    // The template gives Menu no size, so 100 is the default width. Halfway from 0.5 to 1 the
    // scale is 0.75, and the canvas scale turns that into screen px.
    EXPECT_NEAR(Get<RectTransform>("Menu").ScreenBounds().width, 100 * 0.75f * ui->FindElement("Canvas")->GetComponent<Canvas>()->ScaleFor(ui->ScreenSize()), 0.01f);
    // Eleven frames make 0.55 s, past the 0.5 s duration.
    Frames(6);
    EXPECT_EQ(view->State(), ViewState::Visible);
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "hidden", "show", "shown"}));
}

TEST_F(View, ShowDuringAHideTurnsBackFromWhereItWas) {
    view->Hide();
    Frames(4);  // 0.2 of 0.25 s: alpha 0.2
    view->Show();
    EXPECT_EQ(view->State(), ViewState::Showing);
    // Progress is kept when the direction changes, so the show starts at 0.2 and alpha does not
    // jump.
    EXPECT_NEAR(view->Progress(), 0.2f, 1e-4f);
    EXPECT_NEAR(view->Alpha(), 0.2f, 1e-4f);
    Frames(7);  // 0.35 s of the 0.4 s left (0.2 of the show was done)
    EXPECT_EQ(view->State(), ViewState::Showing);
    // Nine frames make 0.45 s, more than the 0.4 s that were left.
    Frames(2);
    EXPECT_EQ(view->State(), ViewState::Visible);
    // There is no hidden event, because the hide was turned back before it finished.
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show", "shown"}));
}

TEST_F(View, ViewsThatHideIgnoreThePointer) {
    Get<RectTransform>("Menu");
    // Gives the menu something the pointer can hit.
    ui->FindElement("Menu")->AddComponent<UIImage>();
    ui->Layout();
    Vec2 centre = ui->ScreenSize() * 0.5f;
    EXPECT_EQ(ui->Raycast(centre), ui->FindElement("Menu"));
    view->Hide();
    // No frame has passed, so the menu is still fully drawn; the pointer ignores it from the
    // moment the hide begins.
    EXPECT_EQ(ui->Raycast(centre), nullptr);
}

namespace {
// A screen component whose operation a view's show event calls (as a death screen's HandleViewShow).
class ShowCounter : public Component {
    WY_COMPONENT(ShowCounter)
public:
    void HandleViewShow() { ++shows; }
    int shows = 0;
};
}  // namespace

TEST_F(View, ShowActionsCallOperationsOfTheScreen) {
    // Both registrations come before Build, since the template refers to the component and the
    // operation by name.
    registry.RegisterComponent<ShowCounter>();
    UiOperations::Register<ShowCounter>("HandleViewShow", &ShowCounter::HandleViewShow);
    Build(R"({"name": "Death", "active": false, "components": [{"type": "RectTransform"}, {"type": "ShowCounter"},
        {"type": "UIView", "_onShow": [{"_component": "ShowCounter", "_operation": "HandleViewShow", "_target": "."}]}]})");
    UIView* death = nullptr;
    for (UIView* v : scene->FindComponents<UIView>(true))
        if (v->ViewName() == "Death") death = v;
    ASSERT_NE(death, nullptr);
    death->Show();
    death->Hide(true);
    death->Show(true);
    // The action runs on each Show, animated or instant. No frame is ticked in between, so it does
    // not wait for the animation to finish.
    EXPECT_EQ(death->GetComponent<ShowCounter>()->shows, 2);
}

namespace {
// A component on a view that counts its frames, to see it stays awake while the view hides.
class FrameCounter : public Component {
    WY_COMPONENT(FrameCounter)
public:
    void Update() override { ++frames; }
    int frames = 0;
};
}  // namespace

TEST_F(View, AViewKeptAliveHidesWithoutSleepingAndTheUiLeavesItAlone) {
    registry.RegisterComponent<FrameCounter>();
    Entity* overlay = Build(R"({"name": "Overlay", "components": [{"type": "Canvas"}], "children": [
        {"name": "Garage", "components": [{"type": "RectTransform"}, {"type": "UIImage"}, {"type": "FrameCounter"},
           {"type": "UIView", "_keepAliveWhenHidden": true, "_startHidden": true}]}]})");
    UIView* garage = nullptr;
    for (UIView* v : scene->FindComponents<UIView>(true))
        if (v->ViewName() == "Garage") garage = v;
    ASSERT_NE(garage, nullptr);
    auto* counter = garage->GetComponent<FrameCounter>();
    const Vec2 centre = ui->ScreenSize() * 0.5f;
    // Counts draw commands. Calling it also switches Menu off for the rest of the test, so
    // whatever is drawn belongs to the overlay.
    auto drawnQuads = [&] {
        ui->FindElement("Menu")->SetActive(false);  // only the overlay draws
        return ui->BuildDrawList().commands.size();
    };

    EXPECT_EQ(garage->State(), ViewState::Hidden);
    EXPECT_TRUE(garage->GetEntity().ActiveSelf());
    Frames(2);
    EXPECT_EQ(counter->frames, 2);  // awake and updating while hidden
    // The entity is active and has an image, so only the view's hidden state keeps the pointer and
    // the drawing away.
    EXPECT_EQ(ui->Raycast(centre), nullptr);
    EXPECT_EQ(drawnQuads(), 0u);

    garage->Show(true);
    EXPECT_EQ(ui->Raycast(centre), &garage->GetEntity());
    EXPECT_GT(drawnQuads(), 0u);

    garage->Hide();
    // Half a second, which has to be enough for the default hide animation.
    Frames(10);
    EXPECT_EQ(garage->State(), ViewState::Hidden);
    EXPECT_TRUE(garage->GetEntity().ActiveSelf());
    // The 2 frames from before plus these 10: updates went on during the hide and after it.
    EXPECT_EQ(counter->frames, 12);
    EXPECT_EQ(drawnQuads(), 0u);
    // A parent switched off and on again leaves it as it was: hidden.
    overlay->SetActive(false);
    // Waking up must not make the view visible just because its entity is active, which is how
    // Menu's state is chosen at the start.
    overlay->SetActive(true);
    EXPECT_EQ(garage->State(), ViewState::Hidden);
}
