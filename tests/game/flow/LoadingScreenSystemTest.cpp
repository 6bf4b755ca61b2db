// The loading scene: the bar held below 1 until the main scene is built, the
// version label, and the loading scene gone afterwards.
#include "game/flow/LoadingScreenSystem.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiTypes.h"
#include "game/flow/AsyncTemplateLoad.h"
#include "game/flow/FlowTypes.h"
#include "tests/game/flow/FlowWorld.h"

namespace {

// Ticks the loading scene by hand until it removes itself and samples the bar before each tick, so
// the last sample is the value shown just before the scene went away.
TEST(LoadingScreenSystem, LoadsTheMainSceneAndUnloadsItself) {
    FlowTest::TempContent content;
    content.Write("scenes/main.json", R"({"name": "MainScene", "children": [{"name": "Services"}]})");
    content.Write("scenes/loading.json", R"({"name": "LoadingScene", "children": [
        {"name": "Bar", "components": [{"type": "ProgressBar"}]},
        {"name": "Version", "components": [{"type": "Label"}]},
        {"name": "System", "components": [{"type": "LoadingScreenSystem", "_sceneToLoad": "scenes/main.json",
                                            "_bar": "Bar", "_versionText": "Version"}]}]})");
    Engine::ComponentRegistry registry;
    Game::RegisterFlowTypes(registry);
    Engine::RegisterUiTypes(registry);
    Engine::ContentLibrary library(content.root, registry);
    Engine::Scene scene;
    scene.SetContent(&library);
    Game::AsyncTemplateLoad::SetFixedArrival(true);
    // Set before the scene is instantiated, because the label is checked right after that with no
    // tick in between.
    Game::LoadingScreenSystem::SetApplicationVersion("1.2.3");
    Engine::ContentErrors errors;
    auto tpl = library.LoadTemplate("scenes/loading.json", errors);
    ASSERT_TRUE(tpl) << errors.ToString();
    Engine::Entity* loading = library.Instantiate(*tpl, scene, nullptr, errors);
    ASSERT_TRUE(loading) << errors.ToString();
    auto* bar = loading->FindChild("Bar")->GetComponent<Engine::ProgressBar>();
    EXPECT_EQ(loading->FindChild("Version")->GetComponent<Engine::Label>()->Text(), "v1.2.3");

    std::vector<float> values;
    // Turns false once the loading scene is destroyed. The loop tests it before reading the bar,
    // whose raw pointer must not be used after that.
    Engine::Ref<Engine::Entity> loadingRef(loading);
    // Sixty ticks are one second of scene time. The cap ends the loop even if the scene never
    // unloads, and the check after it then fails instead of the test hanging.
    for (int i = 0; i < 60 && loadingRef; ++i) {
        values.push_back(bar->Value());
        scene.Tick(1.0f / 60);
    }
    EXPECT_FALSE(loadingRef) << "the loading scene unloads itself";
    ASSERT_NE(scene.Find("MainScene"), nullptr);
    // At 60 ticks a second, half a second gives 30 samples. Stopping here on fewer also keeps the
    // index 10 below within the vector.
    ASSERT_GE(values.size(), 30u) << "half a second before the load starts";
    EXPECT_EQ(values[10], 0.0f);
    EXPECT_NEAR(values.back(), 0.6f, 1e-5f) << "held below 1 until the scene is built";
}

}  // namespace
