/*
 * Runs a frame in two halves. AfterLateUpdate gathers the live renderers, begins the frame and
 * draws the main camera and then the overlays, each through DrawCamera, which culls, fills the
 * shared queue and submits it. EndFrame then closes the scene, draws the UI layers and serves the
 * pending captures and screenshots, so those include the UI. The _frameBegun flag ties the halves
 * together: EndFrame does nothing unless a frame was begun.
 */
#include "engine/render/RenderSystem.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RenderSystem::RenderSystem(Renderer& renderer, const ContentLibrary* content)
    : _renderer(renderer), _textures(renderer, content) {}

void RenderSystem::SetTargetSize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

int RenderSystem::TargetWidth() const { return _window ? std::max(_window->Width(), 1) : _width; }
int RenderSystem::TargetHeight() const { return _window ? std::max(_window->Height(), 1) : _height; }

void RenderSystem::SetQuality(RenderQuality quality) {
    // Listeners hear only real changes; setting the current quality again raises no event.
    if (quality == _quality) return;
    _quality = quality;
    _qualityChanged.Invoke(quality);
}

void RenderSystem::AddUiLayer(const UiDrawList* list) {
    // Null and repeated lists are ignored. The pointer is kept without ownership and read in
    // EndFrame, so a list must be removed before it is destroyed.
    if (list && std::find(_uiLayers.begin(), _uiLayers.end(), list) == _uiLayers.end()) _uiLayers.push_back(list);
}

void RenderSystem::RemoveUiLayer(const UiDrawList* list) { std::erase(_uiLayers, list); }

void RenderSystem::RequestScreenshot(std::string path) { _shots.push_back({std::move(path), -1.0f}); }

void RenderSystem::ScheduleScreenshot(std::string path, float gameSeconds) {
    // Clamped at zero because a negative time is the mark RequestScreenshot uses for "this frame".
    _shots.push_back({std::move(path), std::max(gameSeconds, 0.0f)});
}

void RenderSystem::AfterLateUpdate(Scene& scene) {
    int w = TargetWidth(), h = TargetHeight();
    Camera* camera = Camera::Main(scene);
    for (Camera* c : scene.Tracked<Camera>()) c->SetPixelSize(w, h);

    _renderers.clear();
    for (RendererComponent* r : scene.Tracked<RendererComponent>())
        if (!r->IsDestroying()) _renderers.push_back(r);
    _visible = 0;
    _total = static_cast<int>(_renderers.size());
    _renderer.SetQualityLevel(RenderQualityLevelOf(_quality));
    _renderer.BeginFrame(w, h, camera ? camera->ClearColor() : Rgba{0.1f, 0.1f, 0.12f, 1});
    // Set before the return for a missing camera, so EndFrame still closes the frame and draws the
    // UI over the clear colour.
    _frameBegun = true;
    if (!camera) {
        for (RendererComponent* r : _renderers) r->SetVisibleThisFrame(false);
        return;
    }
    Light* light = Light::Find(scene);
    LightData lightData = light ? light->Data() : LightData{};
    // The smaller size wins: a light asking for 1024 gets 512 on medium, and 0, the blob shadows,
    // on low.
    lightData.shadowMapSize = std::min(lightData.shadowMapSize, RenderQualityLevelOf(_quality).shadowMapSize);

    // Overlays draw after the main camera, in the order they were enabled; the
    // layers they show are theirs alone.
    std::vector<Camera*> overlays;
    LayerMask overlayLayers = 0;
    for (Camera* c : scene.Tracked<Camera>())
        if (c != camera && c->IsOverlay() && !c->IsDestroying()) {
            overlays.push_back(c);
            // An overlay that shows all layers claims none; otherwise the main camera's mask would
            // be emptied and it would draw nothing.
            if (c->CullingMask() != Layers::ALL) overlayLayers |= c->CullingMask();
        }
    // Reset once, before any camera draws, because DrawCamera adds to the flags: a renderer seen
    // by any camera stays visible.
    for (RendererComponent* r : _renderers) r->SetVisibleThisFrame(false);
    DrawCamera(*camera, camera->CullingMask() & ~overlayLayers, lightData, w, h);
    for (Camera* overlay : overlays) DrawCamera(*overlay, overlay->CullingMask(), lightData, w, h);
}

void RenderSystem::DrawCamera(Camera& camera, LayerMask layers, const LightData& lightData, int w, int h) {
    CameraView view;
    if (camera.IsOverlay()) {
        const Vec2 min = camera.ViewportMin(), max = camera.ViewportMax();
        view.viewportX = static_cast<int>(std::lround(min.x * static_cast<float>(w)));
        view.viewportY = static_cast<int>(std::lround(min.y * static_cast<float>(h)));
        // Rounds both edges and subtracts, rather than rounding the width, so adjoining viewports
        // meet exactly. At 101 px split at 0.5, the left one covers 0 to 51 and the right one 51
        // to 101.
        view.viewportW = static_cast<int>(std::lround(max.x * static_cast<float>(w))) - view.viewportX;
        view.viewportH = static_cast<int>(std::lround(max.y * static_cast<float>(h))) - view.viewportY;
        if (view.viewportW <= 0 || view.viewportH <= 0) return;
        view.clearViewportColor = camera.ClearsViewport();
        // Replaces the full-frame size given in AfterLateUpdate, and must come before the
        // projection is read below.
        camera.SetPixelSize(view.viewportW, view.viewportH);
    }
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.position = camera.GetTransform().Position();
    view.clearColor = camera.ClearColor();
    // The queue is reused, so it is emptied for each camera; otherwise an overlay would draw the
    // main camera's meshes again.
    _queue.Clear();
    const Transform& ct = camera.GetTransform();
    const Mat4 viewProjection = view.projection * view.view;
    RenderContext context{_queue, _renderer, _textures, view.position, ct.Right(), ct.Up(), ct.Forward(),
                          lightData.shadows, &viewProjection};
    const bool draws = _renderer.WantsScene();
    for (RendererComponent* r : _renderers) {
        if (!(layers & Layers::Bit(r->GetEntity().Layer()))) continue;
        bool seen = Camera::IsVisible(viewProjection, r->WorldBounds());
        if (!seen) continue;
        // Counts a renderer the first time it is seen this frame, so one shown by two cameras adds
        // one.
        if (!r->IsVisible()) ++_visible;
        r->SetVisibleThisFrame(true);
        // Visibility is settled above even when the backend wants no scene; only the collecting is
        // skipped.
        if (draws) r->Collect(context);
    }
    _renderer.DrawScene(view, lightData, _queue);
}

void RenderSystem::EndFrame(Scene& scene) {
    if (!_frameBegun) return;
    _frameBegun = false;
    _renderer.EndScene();
    for (const UiDrawList* list : _uiLayers) _renderer.DrawUi(*list);
    RunCaptures();
    if (_shots.empty()) return;
    float now = scene.GetTime().Now();
    std::vector<PendingShot> due;
    for (auto it = _shots.begin(); it != _shots.end();) {
        // The small tolerance absorbs float error in the summed time: a shot set for 2.0 is taken
        // at 1.99995 rather than a frame late.
        if (it->atSeconds < 0 || now + 1e-4f >= it->atSeconds) {
            due.push_back(std::move(*it));
            it = _shots.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    Image image;
    // One read-back serves all the due shots. If it fails, each still raises its event with false,
    // so listeners are not left waiting.
    bool haveFrame = _renderer.ReadPixels(image);
    if (!haveFrame)
        Log::Error("RenderSystem", "the " + std::string(_renderer.BackendName()) + " renderer has no pixels to save");
    for (const PendingShot& s : due) {
        bool ok = haveFrame && image.WritePng(s.path);
        if (ok) Log::Info("RenderSystem", "screenshot written to " + s.path);
        _screenshotTaken.Invoke(s.path, ok);
    }
}

}  // namespace Engine

namespace Engine {

void RenderSystem::CaptureSquare(int x, int y, int side, CaptureDone done) {
    _captures.push_back({x, y, side, std::move(done)});
}

void RenderSystem::RunCaptures() {
    if (_captures.empty()) return;
    // Taken out of the member first, so a callback may call CaptureSquare again; the new request
    // waits for the next EndFrame.
    std::vector<PendingCapture> due = std::move(_captures);
    _captures.clear();
    Image frame;
    const bool haveFrame = _renderer.ReadPixels(frame);
    for (PendingCapture& c : due) {
        if (!haveFrame || c.side <= 0) {
            // Failure is still reported, with texture 0 and a size that is never negative.
            if (c.done) c.done(0, std::max(c.side, 0), std::max(c.side, 0));
            continue;
        }
        const Image square = frame.Crop(c.x, c.y, c.side, c.side);
        const TextureId texture = _renderer.CreateTexture(c.side, c.side, square.rgba.data());
        if (c.done) c.done(texture, c.side, c.side);
    }
}

}  // namespace Engine
