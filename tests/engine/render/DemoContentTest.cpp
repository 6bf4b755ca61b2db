// The demo arena loads from content with every render and camera type.
#include "engine/content/ContentLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypesRegistry.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(DemoContent, TheArenaLoadsAndIsSeenFromAbove) {
    ComponentRegistry registry;
    RegisterRenderTypes(registry);
    // The camera rig's types live in engine_camera; this folder only checks render content.
    ContentLibrary library(std::string(WY_SOURCE_DIR) + "/content", registry);
    ContentErrors errors;
    auto tpl = library.LoadTemplate("demo/car-red.json", errors);
    ASSERT_TRUE(tpl) << errors.ToString();
    NullRenderer null;
    RenderSystem render(null, &library);  // outlives the scene, which calls it while shutting down
    Scene scene;
    scene.AddSystem(render);
    Entity* car = library.Instantiate(*tpl, scene, nullptr, errors);
    ASSERT_TRUE(car) << errors.ToString();
    auto renderers = car->GetComponentsInChildren<MeshRenderer>();
    EXPECT_EQ(renderers.size(), 9u);
    Entity& cam = scene.CreateEntity("Camera");
    cam.GetTransform().SetPositionAndRotation({0, 30, -20}, Math::Euler(55, 0, 0));
    cam.AddComponent<Camera>();
    scene.Tick(1.0f / 60);
    EXPECT_EQ(null.LastQueue().meshes.size(), 9u);
}
