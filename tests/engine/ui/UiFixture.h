/*
 * Builds a registry, a content library, a scene and a UI system, each step using what came before,
 * so that a test can create elements with Build and reach their components by name with Get.
 */
#pragma once
// A scene with the UI system and the game's content folder, for UI tests.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <memory>

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Engine::RegisterUiTypes(registry);
        content = std::make_unique<Engine::ContentLibrary>(WY_SOURCE_DIR "/content", registry);
        Engine::RegisterUiContentKinds(*content);
        scene = std::make_unique<Engine::Scene>();
        scene->SetContent(content.get());
        ui = std::make_unique<Engine::UiSystem>(*scene);
        ui->SetScreenSize({1280, 720});
    }
    ~UiFixture() override {
        // The scene shuts down while the UI system still exists; the UI system then goes before
        // the scene it refers to.
        scene->Shutdown();
        ui.reset();
    }

    /// Builds a tree from template JSON; fails the test on content faults.
    Engine::Entity* Build(const std::string& json) {
        Engine::Template tpl("test.json", Engine::Json::parse(json));
        Engine::ContentErrors errors;
        Engine::Entity* e = content->Instantiate(tpl, *scene, nullptr, errors);
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        return e;
    }

    template <class T>
    T& Get(std::string_view name) {
        Engine::Entity* e = ui->FindElement(name);
        EXPECT_NE(e, nullptr) << name;
        T* c = e ? e->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }

    // Declared in order of dependence: members are destroyed in reverse, so the registry outlives
    // the library and the library outlives the scene.
    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::ContentLibrary> content;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Engine::UiSystem> ui;
};
