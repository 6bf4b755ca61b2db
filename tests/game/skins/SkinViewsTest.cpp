// The skins' looks on the stand, the won car's icon and random looks.
#include "engine/content/ContentLibrary.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypesRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiTypes.h"
#include "game/camera/CameraRigTypes.h"
#include "game/cars/CarTypes.h"
#include "game/match/MatchTypes.h"
#include "game/skins/CarSkin.h"
#include "game/skins/RandomSkinSetter.h"
#include "game/skins/SkinPreview.h"
#include "game/skins/SkinTypes.h"
#include "game/skins/UIGarageView.h"
#include "game/skins/VisualBlocker.h"
#include "game/skins/WinCarView.h"

#include <gtest/gtest.h>

namespace {

class SkinViews : public ::testing::Test {
protected:
    // Types are registered before the library is used, because content names its components by
    // type. The scene gets the library last, so templates can be instantiated from then on.
    void SetUp() override {
        Engine::RegisterPhysicsTypes(registry);
        Engine::RegisterRenderTypes(registry);
        Engine::RegisterUiTypes(registry);
        Game::RegisterCarTypes(registry);
        Game::RegisterMatchTypes(registry);
        Game::RegisterCameraRigTypes(registry);
        Game::RegisterSkinTypes(registry);
        library = std::make_unique<Engine::ContentLibrary>(std::string(WY_SOURCE_DIR) + "/content", registry);
        scene.SetContent(library.get());
    }
    // The error list is new for each call, so a failure message speaks of this path alone.
    std::shared_ptr<Game::CarSkin> Skin(const char* path) {
        Engine::ContentErrors errors;
        auto skin = library->LoadAsset<Game::CarSkin>(path, errors);
        EXPECT_TRUE(skin) << errors.ToString();
        return skin;
    }
    static bool AllBlack(Engine::Entity& root) {
        auto renderers = root.GetComponentsInChildren<Engine::MeshRenderer>(true);
        // A look without renderers does not count as black; otherwise an empty stand would pass
        // for a locked car.
        if (renderers.empty()) return false;
        for (auto* r : renderers)
            if (r->GetColor("_BaseColor") != Engine::Rgba::Black()) return false;
        return true;
    }

    // The order matters: members are destroyed in reverse, so the scene goes before the library it
    // points at, and the library before its registry.
    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::ContentLibrary> library;
    Engine::Scene scene;
};

TEST_F(SkinViews, TheStandShowsOneLookAtATimeBlackWhileLocked) {
    auto& stand = scene.CreateEntity("Stand");
    auto& preview = stand.AddComponent<Game::SkinPreview>();
    auto jeep = Skin("skins/jeep.json");
    auto truck = Skin("skins/truck.json");
    preview.ChangeSkin(*jeep);
    ASSERT_NE(preview.Shown(), nullptr);
    EXPECT_FALSE(AllBlack(*preview.Shown()));  // owned on a fresh install
    preview.ChangeSkin(*truck);
    // One frame passes before the children are counted, so a removal of the jeep's look that waits
    // for the end of the frame is allowed.
    scene.Tick(1.0f / 60);
    EXPECT_EQ(stand.ChildCount(), 1);
    EXPECT_EQ(preview.Shown()->Name(), "truck_look");
    EXPECT_TRUE(AllBlack(*preview.Shown()));
    for (auto* r : stand.GetComponentsInChildren<Engine::MeshRenderer>(true)) EXPECT_FALSE(r->CastShadows());
}

TEST_F(SkinViews, ATemplateWithoutALookClearsTheStand) {
    auto& stand = scene.CreateEntity("Stand");
    auto& preview = stand.AddComponent<Game::SkinPreview>();
    preview.ChangeSkin(*Skin("skins/jeep.json"));
    // This template has a Health component and no children, so there is nothing to show. The
    // jeep's look must still go, instead of staying up as if it belonged to the new template.
    Engine::Template bare("inline", Engine::Json::parse(R"({"name": "Bare", "components": [{"type": "Health"}]})"));
    preview.ChangeSkin(bare, true);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(preview.Shown(), nullptr);
    EXPECT_EQ(stand.ChildCount(), 0);
}

TEST_F(SkinViews, TheWonCarsIconIsItsSkinsCell) {
    // The view finds its image by the child's name, so the "_icon" setting and the child must keep
    // the same name.
    Engine::Template tpl("inline", Engine::Json::parse(R"({"name": "Win",
        "components": [{"type": "WinCarView", "_icon": "Icon"}],
        "children": [{"name": "Icon", "components": [{"type": "UIImage"}]}]})"));
    Engine::Entity* view = scene.Instantiate(tpl);
    ASSERT_NE(view, nullptr);
    auto* image = view->FindChild("Icon")->GetComponent<Engine::UIImage>();
    auto truck = Skin("skins/truck.json");
    view->GetComponent<Game::WinCarView>()->SetItem(*truck);
    EXPECT_EQ(image->Sprite()._sheet, truck->Icon()._sheet);
    EXPECT_EQ(image->Sprite()._index, truck->Icon()._index);
    // The fixed number guards the two comparisons above, which would also hold if neither icon had
    // been set.
    EXPECT_EQ(image->Sprite()._index, 2);
}

// The screens start hidden, on a view that keeps its entity alive or on a default
// one (whose entity is inactive, its components not yet awake): both show and hide.
struct ScreenCase {
    // This text goes into the template as the component type, and the test also compares it to
    // choose which class to call.
    const char* type;
    // Pasted right after the UIView type in the JSON, so it is either empty or starts with a
    // comma.
    const char* view;  // the UIView's settings
    bool active;       // the screen's entity starts active
};

class HiddenSkinScreen : public SkinViews, public ::testing::WithParamInterface<ScreenCase> {};

// One pass from hidden to shown and back. Show is called with no tick before it, so in the
// inactive cases it has to work on a screen whose components have not been awake yet.
TEST_P(HiddenSkinScreen, ShowsItsViewFromAHiddenStart) {
    const std::string type = GetParam().type;
    Engine::Template tpl("inline", Engine::Json::parse(std::string(R"({"name": "Screen", "active": )") +
                                                       (GetParam().active ? "true" : "false") + R"(, "components": [
        {"type": "RectTransform"}, {"type": "UIView")" + GetParam().view + R"(},
        {"type": ")" + type + R"("}]})"));
    Engine::Entity* screen = scene.Instantiate(tpl);
    ASSERT_NE(screen, nullptr);
    auto* view = screen->GetComponent<Engine::UIView>();
    ASSERT_TRUE(view->IsHidden());
    if (type == "UIGarageView") screen->GetComponent<Game::UIGarageView>()->Show();
    else screen->GetComponent<Game::WinCarView>()->Show();
    EXPECT_TRUE(view->IsShownOrShowing()) << type;
    // Sixty ticks of 1/60 make one second, time for the show animation to end. Before them the
    // view only has to be shown or on its way.
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60);
    EXPECT_TRUE(view->IsVisible()) << type;
    EXPECT_TRUE(screen->ActiveSelf()) << type;
    if (type == "UIGarageView") screen->GetComponent<Game::UIGarageView>()->Hide();
    else screen->GetComponent<Game::WinCarView>()->Hide(true);
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60);
    EXPECT_TRUE(view->IsHidden()) << type;
    // A view that keeps its entity alive leaves it active when hidden; a default one switches it
    // off. Either way the screen ends in the active state it started with.
    EXPECT_EQ(screen->ActiveSelf(), view->KeepsAliveWhenHidden()) << type;
}

constexpr const char* KEPT_ALIVE = R"(, "_keepAliveWhenHidden": true, "_startHidden": true)";
// Both screens run with both kinds of view. The active flag goes with the view's settings: true
// for the kept-alive ones, false for the default ones.
INSTANTIATE_TEST_SUITE_P(SkinViews, HiddenSkinScreen,
                         ::testing::Values(ScreenCase{"UIGarageView", KEPT_ALIVE, true}, ScreenCase{"WinCarView", KEPT_ALIVE, true},
                                           ScreenCase{"UIGarageView", "", false}, ScreenCase{"WinCarView", "", false}));

TEST(RandomSkinSetter, ShowsExactlyOneOfItsLooks) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // Seeded before the template is instantiated, since the look is picked by the time
        // Instantiate returns: no tick runs before the checks.
        Engine::Random::Seed(seed);
        Engine::ComponentRegistry registry;
        Game::RegisterSkinTypes(registry);
        Engine::RegisterRenderTypes(registry);
        Engine::ContentLibrary library(std::string(WY_SOURCE_DIR) + "/content", registry);
        Engine::Scene scene;
        scene.SetContent(&library);
        // A starts active and is the current look. When B or C is picked, A has to be switched off
        // too, or two looks would be counted.
        Engine::Template tpl("inline", Engine::Json::parse(R"({"name": "Zombie",
            "components": [{"type": "RandomSkinSetter", "_skins": ["A", "B", "C"], "_current": "A"}],
            "children": [{"name": "A", "components": [{"type": "MeshRenderer"}]},
                         {"name": "B", "active": false, "components": [{"type": "MeshRenderer"}]},
                         {"name": "C", "active": false, "components": [{"type": "MeshRenderer"}]}]})"));
        Engine::Entity* zombie = scene.Instantiate(tpl);
        ASSERT_NE(zombie, nullptr);
        int active = 0;
        for (Engine::Entity* c : zombie->Children()) active += c->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, 1) << seed;
        auto* setter = zombie->GetComponent<Game::RandomSkinSetter>();
        ASSERT_NE(setter->Skin(), nullptr);
        // With exactly one child active, this ties the setter's answer to the look that is really
        // on show.
        EXPECT_TRUE(setter->Skin()->GetEntity().ActiveSelf());
    }
}

}  // namespace
