#pragma once
// A scene with the UI, an in-memory store and the game's debug panel
// templates, for the debug tool's tests. Panel() builds the panel; Restart()
// throws the scene away and builds a new one on the same store.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "libs/debugtool/DebugTool.h"
#include "libs/debugtool/DebugToolTypes.h"
#include "libs/debugtool/FullView.h"
#include "libs/debugtool/QuitHook.h"
#include "libs/debugtool/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

class DebugToolFixture : public ::testing::Test {
protected:
    static constexpr const char* PANEL = "debug/debug_panel.json";

    DebugToolFixture() {
        Engine::RegisterUiTypes(registry);
        Velmor::DebugTool::RegisterDebugToolTypes(registry);
        content = std::make_unique<Engine::ContentLibrary>(WY_SOURCE_DIR "/content", registry);
        prefs = Engine::PrefsStore::OpenInMemory();
        NewScene();
    }
    ~DebugToolFixture() override { DropScene(); }

    void NewScene() {
        scene = std::make_unique<Engine::Scene>();
        scene->SetContent(content.get());
        ui = std::make_unique<Engine::UiSystem>(*scene);
        ui->SetScreenSize({1920, 1080});
        scene->GetContainer().Bind(*prefs);
        scene->GetContainer().Bind(quit);
    }
    void DropScene() {
        if (!scene) return;
        scene->Shutdown();
        ui.reset();
        scene.reset();
    }
    void Restart() {
        DropScene();
        NewScene();
    }

    /// Instantiates a template (a content path or JSON text) at the root; fails the test on content faults.
    Engine::Entity* Build(const std::string& pathOrJson) {
        Engine::ContentErrors errors;
        std::shared_ptr<const Engine::Template> tpl =
            pathOrJson.starts_with("{") ? std::make_shared<Engine::Template>("test.json", Engine::Json::parse(pathOrJson))
                                        : content->LoadTemplate(pathOrJson, errors);
        Engine::Entity* e = tpl ? content->Instantiate(*tpl, *scene, nullptr, errors) : nullptr;
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        return e;
    }
    /// The panel, started (its widgets made and its window in its stored layout).
    Velmor::DebugTool::DebugTool& Panel() {
        Engine::Entity* root = Build(PANEL);
        scene->Advance(0.5f);
        return *root->GetComponent<Velmor::DebugTool::DebugTool>();
    }
    Velmor::DebugTool::Window& GetWindow() { return *Velmor::DebugTool::DebugTool::Instance()->GetWindow(); }
    Velmor::DebugTool::FullView& GetFullView() { return *Velmor::DebugTool::DebugTool::Instance()->GetFullView(); }

    template <class T>
    T& Element(std::string_view name) {
        Engine::Entity* e = ui->FindElement(name);
        EXPECT_NE(e, nullptr) << name;
        T* c = e ? e->GetComponent<T>() : nullptr;
        if (!c) throw std::runtime_error(std::string("no such component on '") + std::string(name) + "'");
        return *c;
    }

    /// A component on a child of an element ("DT Level", "Slider").
    template <class T>
    T& Part(std::string_view element, std::string_view child) {
        Engine::Entity* e = ui->FindElement(element);
        Engine::Entity* c = e ? e->FindChild(child) : nullptr;
        T* t = c ? c->GetComponent<T>() : nullptr;
        if (!t) throw std::runtime_error("no such component on '" + std::string(element) + "/" + std::string(child) + "'");
        return *t;
    }

    Engine::LogCapture log;
    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::ContentLibrary> content;
    std::unique_ptr<Engine::PrefsStore> prefs;
    int quits = 0;
    Velmor::DebugTool::QuitHook quit{[this] { ++quits; }};
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Engine::UiSystem> ui;
};
