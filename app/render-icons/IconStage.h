#pragma once
// A small off-screen stage for a car's look: the game's sun, a camera
// three-quarters in front and above, and a stand that shows one skin at a
// time, drawn by the game's renderer on a key colour that reads as clear.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>

namespace Game {
class CarSkin;
class SkinPreview;
}  // namespace Game

namespace Icons {

class IconStage {
public:
    /// A stage drawing `cell` × `cell` px from the content in `contentDir`; null with `error` set when no GL.
    static std::unique_ptr<IconStage> Open(const std::string& contentDir, int cell, std::string* error);
    ~IconStage();

    Engine::ContentLibrary& Library() { return *_library; }
    /// The skin's look, rows from the top; key pixels (IsKey) are the background.
    bool Draw(const Game::CarSkin& skin, Engine::Image& out);
    static bool IsKey(const uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; }

private:
    IconStage() = default;
    int _cell = 0;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::GlRenderer> _gl;
    Engine::ComponentRegistry _registry;
    std::unique_ptr<Engine::ContentLibrary> _library;
    std::unique_ptr<Engine::RenderSystem> _render;
    std::unique_ptr<Engine::Scene> _scene;
    Game::SkinPreview* _preview = nullptr;
};

}  // namespace Icons
