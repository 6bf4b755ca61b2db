// The demo arena is valid content and plays headless: its overview camera is
// live and sees the arena.
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/CameraTypesRegistry.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ContentLibrary.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypesRegistry.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

// The arena is first checked as files, then loaded and played for two seconds of game time against
// a renderer that draws nothing, so the test needs no window. Checks that guard a later
// dereference are ASSERTs; the others are EXPECTs, so one run reports as many faults as it can.
TEST(DemoArena, LoadsWithoutFaultsAndIsSeenByItsOverviewCamera) {
    ComponentRegistry registry;
    // The types are registered before anything is loaded, because content names its component
    // types as text and an unregistered name is reported as a fault.
    RegisterRenderTypes(registry);
    RegisterCameraTypes(registry);
    ContentLibrary library(std::string(WY_SOURCE_DIR) + "/content", registry);
    ContentErrors check = library.CheckFolder("demo");
    EXPECT_TRUE(check.Empty()) << check.ToString();

    CameraShake shake;
    NullRenderer null;
    RenderSystem render(null, &library);  // outlives the scene, which calls it while shutting down
    Scene scene;
    scene.SetContent(&library);
    // Bound before the arena is instantiated, so the service is already in the container when the
    // arena's components are injected. A later binding would leave them with the earlier answer.
    scene.GetContainer().Bind(shake);
    scene.AddSystem(render);
    ContentErrors errors;
    auto tpl = library.LoadTemplate("demo/arena.json", errors);
    ASSERT_TRUE(tpl) << errors.ToString();
    Entity* root = library.Instantiate(*tpl, scene, nullptr, errors);
    ASSERT_TRUE(root) << errors.ToString();
    scene.Advance(2.0f);
    auto* brain = scene.FindComponent<CameraBrain>();
    ASSERT_TRUE(brain);
    ASSERT_TRUE(brain->LiveCamera());
    EXPECT_EQ(brain->LiveCamera()->GetEntity().Name(), "OverviewCamera");
    EXPECT_EQ(brain->Shake(), &shake) << "the brain found the bound shake service";
    EXPECT_EQ(render.VisibleRenderers(), render.TotalRenderers()) << "the overview shows the whole arena";
    EXPECT_GT(null.LastQueue().meshes.size(), 60u);
    EXPECT_GT(null.LastQueue().vertices.size(), 0u) << "particles, sprites and the trail";
    for (auto* p : scene.FindComponents<ParticleSystem>()) EXPECT_TRUE(p->IsPlaying());
}
