/*
 * Keeps a one-car scene in an off-screen window and reads each look back as pixels. Open builds
 * window, renderer, library, render system and scene in that order, since the later ones are made
 * from the earlier. Draw then swaps the skin on the stand, runs one frame and copies it out, so
 * one stage serves many skins.
 */
#include "app/render-icons/IconStage.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/app/GameTypes.h"
#include "game/skins/CarSkin.h"
#include "game/skins/SkinPreview.h"

namespace Icons {

using namespace Engine;

namespace {
// Must come out as exactly 255, 0, 255, the bytes IsKey compares; changing one means changing the
// other.
constexpr Rgba KEY{1, 0, 1, 1};  // the background, keyed out to transparency after rendering
}

std::unique_ptr<IconStage> IconStage::Open(const std::string& contentDir, int cell, std::string* error) {
    std::unique_ptr<IconStage> s(new IconStage());
    s->_cell = cell;
    WindowOptions wo;
    wo.title = "render-icons";
    wo.width = cell;
    wo.height = cell;
    wo.offscreen = true;
    s->_window = Window::Open(wo, error);
    if (!s->_window) return nullptr;
    s->_gl = GlRenderer::Create(s->_window->IsGles(), error);
    if (!s->_gl) return nullptr;
    Game::RegisterGameTypes(s->_registry);
    s->_library = std::make_unique<ContentLibrary>(contentDir, s->_registry);
    s->_render = std::make_unique<RenderSystem>(*s->_gl, s->_library.get());
    s->_render->SetTargetSize(cell, cell);
    s->_scene = std::make_unique<Scene>();
    Scene& scene = *s->_scene;
    scene.SetContent(s->_library.get());
    scene.AddSystem(*s->_render);

    // The sun of the main scene, a camera three-quarters in front and above.
    Entity& sun = scene.CreateEntity("Sun");
    sun.GetTransform().SetRotation(Math::Euler(50, -35, 0));
    sun.AddComponent<Light>();
    Entity& cam = scene.CreateEntity("IconCamera");
    // The eye is offset (-6, 3.75, 7.1) from the target, about 10 units away.
    const Vec3 target{0.4f, 0.65f, 0.3f}, eye{-5.6f, 4.4f, 7.4f};
    cam.GetTransform().SetPositionAndRotation(eye, Math::LookRotation(target - eye));
    auto& camera = cam.AddComponent<Camera>();
    camera.SetOrthographic(false);
    camera.SetFieldOfView(30);
    camera.SetClearColor(KEY);
    s->_preview = &scene.CreateEntity("Stand").AddComponent<Game::SkinPreview>();
    return s;
}

IconStage::~IconStage() {
    // Runs while the renderer and window still exist; _scene is null when Open gave up early.
    if (_scene) _scene->Shutdown();
}

bool IconStage::Draw(const Game::CarSkin& skin, Image& out) {
    auto car = skin.SkinObject().Get();
    if (!car) return false;
    _preview->ChangeSkin(*car, false);
    _scene->Tick(1.0f / 60);  // the last look is destroyed at the end of this frame
    Image frame;
    // Read before Swap, because a back buffer's contents are undefined after swapping.
    if (!_gl->ReadPixels(frame)) return false;
    out = frame.Crop(0, 0, _cell, _cell);
    _window->Swap();
    return true;
}

}  // namespace Icons
