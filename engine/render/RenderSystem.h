#pragma once
// Draws the scene each frame (after LateUpdate): every active renderer
// (MeshRenderer, SpriteRenderer, ParticleSystem, TrailRenderer,
// PrimitiveFigure) seen by the main camera, lit by the scene's Light; then,
// at the end of the frame, the UI layers over it and any screenshot asked
// for. Renderers outside the view are skipped and read IsVisible() false,
// with the null renderer too, so headless runs see the same visibility.
//
// Wiring (app/render-demo/DemoApp.cpp does exactly this):
//   auto window = Window::Open(options, &error);        // null: print error, exit 2
//   auto gl = GlRenderer::Create(window->IsGles());     // or a NullRenderer headless
//   RenderSystem render(*gl, &content); render.SetWindow(window.get());
//   Scene scene;                                         // after its systems
//   scene.AddSystem(inputSystem); scene.AddSystem(render);
//   loop: dt = limiter.Wait(fps); window->PollEvents(sdl input); scene.Tick(dt); window->Swap();
// The renderer must go before the window (it needs the GL context to clean up).
#include "engine/events/Event.h"
#include "engine/render/Image.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class ContentLibrary;
struct LightData;
class Entity;
class Renderer;
class RendererComponent;
class Window;

class RenderSystem : public SceneSystem {
public:
    explicit RenderSystem(Renderer& renderer, const ContentLibrary* content = nullptr);

    /// Size in px of the frames (default 960 × 540); ignored while a window is followed.
    void SetTargetSize(int width, int height);
    /// Follows the window's drawable size.
    void SetWindow(const Window* window) { _window = window; }
    int TargetWidth() const;
    int TargetHeight() const;

    /// A draw list the UI refreshes every frame, drawn over the scene in the order added.
    void AddUiLayer(const UiDrawList* list);
    void RemoveUiLayer(const UiDrawList* list);

    /// Writes a PNG of this frame (UI included) at its end.
    void RequestScreenshot(std::string path);
    /// Writes a PNG at the end of the first frame whose game time reaches `gameSeconds`.
    void ScheduleScreenshot(std::string path, float gameSeconds);
    /// Reads a square of this frame (UI included) back at its end, side × side px
    /// from (x, y), origin top-left, into a new texture; `done` gets it (0 when
    /// the renderer has no pixels, as headless) and its size. Pixels outside
    /// the frame are black.
    using CaptureDone = std::function<void(TextureId texture, int width, int height)>;
    void CaptureSquare(int x, int y, int side, CaptureDone done);
    /// (path, written) after every screenshot attempt.
    Event<const std::string&, bool>& ScreenshotTaken() { return _screenshotTaken; }

    void AfterLateUpdate(Scene& scene) override;
    void EndFrame(Scene& scene) override;

    /// What a frame may cost (high unless set): the shadow map's size and the particles' share.
    void SetQuality(RenderQuality quality);
    RenderQuality Quality() const { return _quality; }
    float ParticleDensity() const { return RenderQualityLevelOf(_quality).particleDensity; }
    /// The new quality, after every change.
    Event<RenderQuality>& QualityChanged() { return _qualityChanged; }

    Renderer& GetRenderer() { return _renderer; }
    TextureLibrary& Textures() { return _textures; }
    /// The frame's draw list (after AfterLateUpdate).
    const RenderQueue& Queue() const { return _queue; }
    int VisibleRenderers() const { return _visible; }
    int TotalRenderers() const { return _total; }

private:
    struct PendingShot {
        std::string path;
        float atSeconds;  // game time; negative: this frame
    };
    Renderer& _renderer;
    TextureLibrary _textures;
    const Window* _window = nullptr;
    int _width = 960, _height = 540;
    std::vector<const UiDrawList*> _uiLayers;
    std::vector<PendingShot> _shots;
    struct PendingCapture {
        int x, y, side;
        CaptureDone done;
    };
    std::vector<PendingCapture> _captures;
    void RunCaptures();
    void DrawCamera(Camera& camera, LayerMask layers, const LightData& light, int width, int height);
    Event<const std::string&, bool> _screenshotTaken;
    Event<RenderQuality> _qualityChanged;
    RenderQuality _quality = RenderQuality::High;
    RenderQueue _queue;
    std::vector<RendererComponent*> _renderers;
    bool _frameBegun = false;
    int _visible = 0, _total = 0;
};

}  // namespace Engine
