#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace Engine;

namespace {

// Two overlapping buttons (Front is the later sibling, so it lies on top), a
// panel that blocks, a toggle, a slider and a scroll view of tiles. The canvas
// is 1:1 with the 1280×720 window.
const char* SCREEN = R"({
  "name": "Canvas",
  "components": [{"type": "Canvas", "_scaleMode": "ConstantPixelSize"}],
  "children": [
    {"name": "Back", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
         "_anchoredPosition": [100, 100], "_sizeDelta": [200, 100]},
        {"type": "UIImage"}, {"type": "Button"}]},
    {"name": "Front", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
         "_anchoredPosition": [150, 120], "_sizeDelta": [200, 100]},
        {"type": "UIImage"}, {"type": "Button"}],
     "children": [{"name": "Caption", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
        {"type": "Label", "_text": "Front"}]}]},
    {"name": "Switch", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
         "_anchoredPosition": [500, 100], "_sizeDelta": [80, 40]},
        {"type": "UIImage"}, {"type": "Toggle", "_onGraphic": "Switch/On"}],
     "children": [{"name": "On", "components": [{"type": "RectTransform"}, {"type": "UIImage"}]}]},
    {"name": "Volume", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
         "_anchoredPosition": [700, 100], "_sizeDelta": [400, 40]},
        {"type": "UIImage"}, {"type": "Slider", "_min": 0, "_max": 10, "_value": 5, "_wholeNumbers": true, "_fill": "Volume/Fill"}],
     "children": [{"name": "Fill", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0.5, 1], "_sizeDelta": [0, 0]}, {"type": "UIImage"}]}]},
    {"name": "Tiles", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
         "_anchoredPosition": [100, 300], "_sizeDelta": [300, 200]},
        {"type": "UIImage"}, {"type": "ScrollView", "_content": "Tiles/Content", "_vertical": true}],
     "children": [{"name": "Content", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 0], "_sizeDelta": [0, 0]},
        {"type": "BoxLayoutGroup", "_axis": "Vertical", "_fitContent": true}],
      "children": [
        {"name": "Tile0", "components": [{"type": "RectTransform", "_sizeDelta": [0, 100]}, {"type": "UIImage"}, {"type": "Button"}]},
        {"name": "Tile1", "components": [{"type": "RectTransform", "_sizeDelta": [0, 100]}, {"type": "UIImage"}, {"type": "Button"}]},
        {"name": "Tile2", "components": [{"type": "RectTransform", "_sizeDelta": [0, 100]}, {"type": "UIImage"}, {"type": "Button"}]},
        {"name": "Tile3", "components": [{"type": "RectTransform", "_sizeDelta": [0, 100]}, {"type": "UIImage"}, {"type": "Button"}]},
        {"name": "Tile4", "components": [{"type": "RectTransform", "_sizeDelta": [0, 100]}, {"type": "UIImage"}, {"type": "Button"}]}]}]}
  ]})";

}  // namespace

class Pointer : public UiFixture {
protected:
    void SetUp() override {
        Build(SCREEN);
        for (const char* name : {"Back", "Front", "Tile0", "Tile1", "Tile2"})
            subs.push_back(Get<Button>(name).Clicked().Subscribe([this, name] { clicks.push_back(name); }));
    }
    std::vector<std::string> clicks;
    std::vector<Subscription> subs;
};

TEST_F(Pointer, ClickReachesTheTopMostButton) {
    ui->Tap({200, 150});  // both buttons are under this point: Front lies on top
    ui->Tap({120, 110});  // only Back
    ui->Tap({330, 210});  // only Front (through its label, which does not catch the pointer)
    ui->Tap({20, 20});    // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back", "Front"}));

    // A disabled button on top still hides the one below; one turned off lets the press through.
    clicks.clear();
    Get<Button>("Front").SetInteractable(false);
    ui->Tap({200, 150});
    EXPECT_TRUE(clicks.empty());
    ui->FindElement("Front")->SetActive(false);
    ui->Tap({200, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
}

TEST_F(Pointer, ReleaseOutsideAndCanvasGroupsCancelTheClick) {
    ui->ProcessPointer({{200, 150}, true, true, false});
    EXPECT_TRUE(ui->PointerCaptured());
    EXPECT_TRUE(Get<Button>("Front").IsPressed());
    ui->ProcessPointer({{900, 600}, false, false, true});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(ui->PointerCaptured());

    auto& group = ui->FindElement("Front")->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    ui->Tap({330, 210});
    EXPECT_TRUE(clicks.empty());
    group.SetInteractable(true);
    group.SetBlocksRaycasts(false);  // the pointer passes through to Back
    ui->Tap({200, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
}

TEST_F(Pointer, APressThatBecameADragClicksNothing) {
    // A swipe that starts on a button and comes back onto it before the release is still
    // a swipe: the button stays unclicked, though nothing under it takes drags.
    ui->ProcessPointer({{200, 150}, true, true, false});
    ui->ProcessPointer({{230, 150}, false, true, false});
    ui->ProcessPointer({{200, 150}, false, false, true});
    // A short swipe across the whole of one button, released on it.
    ui->Drag({120, 110}, {140, 110}, 4);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(Get<Button>("Front").IsPressed());
    // A finger's wobble under the threshold is still a tap.
    ui->ProcessPointer({{200, 150}, true, true, false});
    ui->ProcessPointer({{206, 153}, false, true, false});
    ui->ProcessPointer({{206, 153}, false, false, true});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front"}));
    // On a phone's larger screen the same wobble is smaller against the finger.
    EXPECT_FLOAT_EQ(ui->DragThreshold(), 10);
    ui->SetScreenSize({2340, 1080 * 2});
    EXPECT_FLOAT_EQ(ui->DragThreshold(), 20);
}

TEST_F(Pointer, GameInputCanTellWhetherTheUiTookThePointer) {
    ui->ProcessPointer({{20, 20}, true, true, false});
    EXPECT_FALSE(ui->IsPointerOverUi());
    EXPECT_FALSE(ui->PointerCaptured());
    ui->ProcessPointer({{20, 20}, false, false, true});
    ui->ProcessPointer({{200, 150}, true, true, false});
    EXPECT_TRUE(ui->IsPointerOverUi());
    EXPECT_TRUE(ui->PointerCaptured());
}

TEST_F(Pointer, ClickByNameHonoursInteractableAndActive) {
    EXPECT_TRUE(ui->Click("Back"));
    EXPECT_TRUE(ui->Click("Canvas/Front"));
    EXPECT_FALSE(ui->Click("NoSuchButton"));
    Get<Button>("Back").SetInteractable(false);
    EXPECT_FALSE(ui->Click("Back"));
    ui->FindElement("Front")->SetActive(false);
    EXPECT_FALSE(ui->Click("Front"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Front"}));
}

TEST_F(Pointer, ToggleAndSliderFollowThePointer) {
    auto& toggle = Get<Toggle>("Switch");
    std::vector<bool> values;
    auto s1 = toggle.ValueChanged().Subscribe([&](bool on) { values.push_back(on); });
    EXPECT_FALSE(ui->FindElement("On")->ActiveSelf());
    ui->Tap({540, 120});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(ui->FindElement("On")->ActiveSelf());
    ui->Click("Switch");
    EXPECT_EQ(values, (std::vector<bool>{true, false}));

    auto& slider = Get<Slider>("Volume");
    std::vector<float> changes;
    auto s2 = slider.ValueChanged().Subscribe([&](float v) { changes.push_back(v); });
    ui->Tap({700 + 400 * 0.72f, 120});  // 7.2 of 10, whole numbers
    EXPECT_FLOAT_EQ(slider.Value(), 7);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Fill").AnchorMax().x, 0.7f);
    ui->Drag({700 + 400 * 0.7f, 120}, {700 + 400 * 1.5f, 120});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    slider.SetValue(10);  // no change, no event
    EXPECT_EQ(changes.back(), 10);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), 10.0f), 1);
    slider.SetInteractable(false);
    ui->Tap({710, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 10);
}

TEST_F(Pointer, ScrollViewDragsItsContentAndTakesOverFromButtons) {
    auto& scroll = Get<ScrollView>("Tiles");
    std::vector<std::string> drag;
    Vec2 lastDelta{0, 0};
    auto a = scroll.DragBegan().Subscribe([&](const UiPointerEvent&) { drag.push_back("begin"); });
    auto b = scroll.Dragged().Subscribe([&](const UiPointerEvent& e) {
        if (drag.empty() || drag.back() != "move") drag.push_back("move");
        lastDelta = e.delta;
    });
    Vec2 endTotal{0, 0}, endDelta{0, 0};
    auto c = scroll.DragEnded().Subscribe([&](const UiPointerEvent& e) {
        drag.push_back("end");
        endTotal = e.totalDelta;
        endDelta = e.delta;
    });
    ui->Layout();
    EXPECT_NEAR(scroll.ScrollRange().y, 300, 0.01f);  // 5 tiles of 100 in a 200 viewport
    // A drag that starts on a tile scrolls and does not click the tile.
    ui->Drag({200, 450}, {200, 300}, 5);
    EXPECT_EQ(drag, (std::vector<std::string>{"begin", "move", "end"}));
    EXPECT_NEAR(lastDelta.y, -30, 0.01f);
    EXPECT_NEAR(endTotal.y, -150, 0.01f);
    EXPECT_NEAR(endDelta.y, -30, 0.01f);  // the release frame's own movement (a carousel reads the flick from it)
    // A finger that stops before lifting ends the drag with no movement.
    ui->ProcessPointer({{200, 300}, true, true, false});
    ui->ProcessPointer({{200, 250}, false, true, false});
    ui->ProcessPointer({{200, 250}, false, false, true});
    EXPECT_EQ(endDelta, (Vec2{0, 0}));
    scroll.SetNormalizedPosition({0, 0.5f});
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0.5f, 1e-4f);
    // The content stops at its end.
    ui->Drag({200, 450}, {200, 0}, 5);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1.0f, 1e-4f);
    // Tiles scrolled out of the viewport are clipped away from the pointer: Tile2 now
    // lies just above it, Tile3 (not recorded) in it.
    ui->Tap({200, 250});
    ui->Tap({200, 310});
    EXPECT_TRUE(clicks.empty());
    scroll.SetNormalizedPosition({0, 0});
    ui->Tap({200, 310});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Tile0"}));
}

TEST_F(Pointer, DropdownOpensChoosesAndCloses) {
    Entity& root = *ui->FindElement("Canvas");
    Entity& e = scene->CreateEntity("Quality", &root);
    auto& rt = e.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({800, 300});
    rt.SetSizeDelta({200, 40});
    auto& dd = e.AddComponent<Dropdown>();
    dd.SetOptions({"Low", "Medium", "High"});
    int chosen = -1;
    auto s = dd.ValueChanged().Subscribe([&](int v) { chosen = v; });
    ui->Tap({850, 320});
    ASSERT_TRUE(dd.IsOpen());
    ui->Layout();
    // The list opens below the control, one 48 px row per option.
    EXPECT_NEAR(dd.ItemEntity(2)->GetComponent<RectTransform>()->ScreenBounds().y, 340 + 96, 0.01f);
    ui->Tap({850, 340 + 96 + 20});
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(dd.Value(), 2);
    EXPECT_FALSE(dd.IsOpen());
    scene->Tick(1 / 60.0f);
    EXPECT_EQ(scene->Find("Canvas/Quality/List"), nullptr);
    // A press elsewhere closes an open list without choosing.
    dd.Open();
    ui->Tap({20, 20});
    EXPECT_FALSE(dd.IsOpen());
    EXPECT_EQ(dd.Value(), 2);
}

// The platform's input drives the UI at the start of each frame, and game code
// reading the same Input still sees the press (the player's steering needs it).
TEST(PointerFromInput, FramesRouteThePlatformPointer) {
    ComponentRegistry registry;
    RegisterUiTypes(registry);
    ContentLibrary content(WY_SOURCE_DIR "/content", registry);
    Scene scene;
    scene.SetContent(&content);
    Input input;
    InputSystem inputSystem(input);
    scene.AddSystem(inputSystem);
    UiSystem ui(scene);
    ui.SetScreenSize({1280, 720});
    ui.ReadPointerFrom(input);
    Template tpl("test.json", Json::parse(SCREEN));
    ContentErrors errors;
    ASSERT_NE(content.Instantiate(tpl, scene, nullptr, errors), nullptr) << errors.ToString();
    int clicks = 0;
    auto sub = ui.FindElement("Back")->GetComponent<Button>()->Clicked().Subscribe([&] { ++clicks; });
    input.Push({InputEvent::Type::PointerDown, {120, 110}});
    scene.Tick(1 / 60.0f);
    EXPECT_TRUE(ui.PointerCaptured());
    EXPECT_TRUE(input.PointerHeld());
    input.Push({InputEvent::Type::PointerUp, {120, 110}});
    scene.Tick(1 / 60.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(input.PointerUp());
    scene.Shutdown();
    scene.RemoveSystem(inputSystem);
}

TEST_F(Pointer, PointerStatesSetBetweenFramesAreRoutedByTheNextFrame) {
    ui->SetPointer({{120, 110}, true, true, false});
    EXPECT_FALSE(Get<Button>("Back").IsPressed());  // nothing happens before the frame
    scene->Tick(1 / 60.0f);
    EXPECT_TRUE(Get<Button>("Back").IsPressed());
    scene->Tick(1 / 60.0f);  // still held, no new press
    ui->SetPointer({{120, 110}, false, false, true});
    scene->Tick(1 / 60.0f);
    // A press and a release between two frames still make one click.
    ui->SetPointer({{120, 110}, true, true, false});
    ui->SetPointer({{120, 110}, false, false, true});
    scene->Tick(1 / 60.0f);
    scene->Tick(1 / 60.0f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Back"}));
}

TEST_F(Pointer, TheCanvasWithTheHigherSortOrderIsOnTop) {
    // An overlay canvas over the same place: it takes the press while it sorts above.
    Entity* overlay = Build(R"({"name": "Overlay", "components": [{"type": "Canvas", "_scaleMode": "ConstantPixelSize", "_sortOrder": 5}],
        "children": [{"name": "Cover", "components": [
            {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
             "_anchoredPosition": [100, 100], "_sizeDelta": [50, 50]}, {"type": "UIImage"}, {"type": "Button"}]}]})");
    int covers = 0;
    auto s = Get<Button>("Cover").Clicked().Subscribe([&] { ++covers; });
    ui->Tap({120, 110});
    overlay->GetComponent<Canvas>()->SetSortOrder(-1);
    ui->Tap({120, 110});
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
    // Drawing follows the same order: the overlay's quad now comes first.
    const UiDrawList& list = ui->BuildDrawList();
    EXPECT_EQ(list.vertices[0].position, (Vec2{100, 100}));
}
