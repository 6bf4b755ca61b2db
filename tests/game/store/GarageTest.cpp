// The garage's selector and stat bars, and the store's swipe, on the real screens.
#include "StoreWorld.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/skins/CarSkin.h"
#include "game/ui/UIDividedSlider.h"

namespace StoreTest {
namespace {

class Garage : public StoreWorld {
protected:
    std::string Shown() const { return selector->ShownSkin() ? selector->ShownSkin()->Id() : "<none>"; }
    float Bar(const char* name) {
        return root->FindChild(std::string("UI/GarageView/Stats/") + name)->GetComponent<Engine::Slider>()->Value();
    }
};

TEST_F(Garage, TheArrowsWrapAroundAndSelectOnlyOwnedCars) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build());
    ShowGarageOnly();
    Own("interceptor");
    const auto& skins = selector->Skins();
    ASSERT_EQ(skins.size(), garage->GetSkins().size());
    for (size_t i = 1; i < skins.size(); ++i) EXPECT_LT(skins[i - 1]->NumId(), skins[i]->NumId()) << "by sort number";
    ASSERT_EQ(Shown(), "jeep");
    ASSERT_EQ(selector->SelectedIndex(), 0);

    // Left of the first car is the last one, locked: shown with its locker, the selection stays.
    ASSERT_TRUE(ui->Click("GarageLeftArrow"));
    EXPECT_EQ(Shown(), skins.back()->Id());
    EXPECT_EQ(garage->Current()->Id(), "jeep");
    EXPECT_TRUE(root->FindChild("UI/GarageView/Locked")->ActiveSelf());
    EXPECT_EQ(preview->Shown()->GetComponentInChildren<Engine::MeshRenderer>()->GetColor("_BaseColor"), Engine::Rgba(0, 0, 0, 1));

    // Right of the last car is the first again; an owned car on the way is selected.
    ASSERT_TRUE(ui->Click("GarageRightArrow"));
    EXPECT_EQ(Shown(), "jeep");
    EXPECT_FALSE(root->FindChild("UI/GarageView/Locked")->ActiveSelf());
    while (Shown() != "interceptor") ASSERT_TRUE(ui->Click("GarageRightArrow"));
    EXPECT_EQ(garage->Current()->Id(), "interceptor");
    EXPECT_EQ(root->FindChild("UI/GarageView/SkinName")->GetComponent<Engine::Label>()->Text(), "INTERCEPTOR");

    // Shown again, the garage starts from the selected car.
    ASSERT_TRUE(ui->Click("GarageRightArrow"));
    root->FindChild("UI/GarageView")->SetActive(false);
    root->FindChild("UI/GarageView")->SetActive(true);
    EXPECT_EQ(Shown(), "interceptor");
}

TEST_F(Garage, TheBarsShowTheCarsLevelsPlusOneOfFive) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build());
    ShowGarageOnly();
    Advance(0.6f);
    auto* jeep = dynamic_cast<Game::CarSkin*>(garage->FindById("jeep").get());
    ASSERT_NE(jeep, nullptr);
    EXPECT_FLOAT_EQ(Bar("SpeedBar"), jeep->SpeedParam() + 1);
    EXPECT_FLOAT_EQ(Bar("HealthBar"), jeep->HealthParam() + 1);
    EXPECT_FLOAT_EQ(Bar("MobilityBar"), jeep->ControlParam() + 1);
    auto* bar = root->FindChild("UI/GarageView/Stats/SpeedBar")->GetComponent<Game::UIDividedSlider>();
    EXPECT_EQ(bar->Goal(), 5);
    EXPECT_EQ(bar->DividerPositions(), (std::vector<float>{96, 192, 288, 384})) << "a mark between each two of five steps";

    // The racer: its bars fill over half a second.
    while (Shown() != "racer") ASSERT_TRUE(ui->Click("GarageRightArrow"));
    auto* racer = dynamic_cast<Game::CarSkin*>(garage->FindById("racer").get());
    Advance(0.25f);
    const float halfway = Bar("SpeedBar");
    EXPECT_GT(halfway, jeep->SpeedParam() + 1);
    EXPECT_LT(halfway, racer->SpeedParam() + 1);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(Bar("SpeedBar"), racer->SpeedParam() + 1);
    EXPECT_FLOAT_EQ(Bar("HealthBar"), racer->HealthParam() + 1);
    EXPECT_FLOAT_EQ(Bar("MobilityBar"), racer->ControlParam() + 1);
}

TEST_F(Garage, ASwipeTurnsOnePageHoweverFarItGoes) {
    Engine::LogCapture log(false);
    Engine::Input input;
    Engine::ScriptedInput finger(input);
    Engine::InputSystem inputs(input, &finger);
    scene.AddSystem(inputs);
    scene.GetContainer().Bind(input);
    finger.SetScreenSize(960, 540);
    ui->ReadPointerFrom(input);
    ASSERT_NO_FATAL_FAILURE(Build());
    ShowStoreOnly();
    // Over the stand's window, outside the carousel: only the swipe turns the page.
    struct Step {
        float x;
        int page;
    };
    auto swipe = [&](std::initializer_list<Step> steps) {
        finger.PointerDown({300, 250});
        Advance(1.0f / 60);
        for (const Step& s : steps) {
            finger.PointerMove({s.x, 250});
            Advance(1.0f / 60);
            EXPECT_EQ(store->CurrentPageIndex(), s.page) << "at x " << s.x;
        }
        finger.PointerUp();
        Advance(0.2f);
    };
    swipe({{280, 0}, {261, 0}, {260, 1}, {100, 1}, {0, 1}});  // 40 px left: the next page, once
    swipe({{200, 1}, {20, 1}});                              // on the last page it stays
    swipe({{340, 0}, {600, 0}});                             // right: back to the first

    // Over the carousel both hear the finger: a swipe that stops before it lifts still turns one page.
    ui->Layout();
    auto* pages = root->FindChild("UI/StoreView/Pages")->GetComponent<Engine::RectTransform>();
    const Engine::Vec2 from = pages->ToScreen(pages->Rect().Center());
    finger.PointerDown(from);
    Advance(1.0f / 60);
    for (float dx = 20; dx <= 200; dx += 20) {
        finger.PointerMove(from - Engine::Vec2{dx, 0});
        Advance(1.0f / 60);
    }
    finger.PointerUp();
    Advance(1.0f);
    EXPECT_EQ(store->CurrentPageIndex(), 1);
    EXPECT_NEAR(snapping->NormalizePosition(), 1.0f, 1e-3f);

    // A screen over the store (an ad, a prompt) keeps its swipes.
    Engine::Template over("over.json", nlohmann::json::parse(R"({"name": "Over", "components": [{"type": "Canvas", "_sortOrder": 50}],
        "children": [{"name": "Cover", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                                                      {"type": "UIImage", "_raycastTarget": true}]}]})"));
    Engine::ContentErrors errors;
    ASSERT_NE(content->Instantiate(over, scene, nullptr, errors), nullptr) << errors.ToString();
    Advance(0.1f);
    swipe({{340, 1}, {600, 1}});
    scene.RemoveSystem(inputs);
}

}  // namespace
}  // namespace StoreTest
