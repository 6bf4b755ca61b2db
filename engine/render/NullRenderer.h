#pragma once
// A renderer that draws nothing and counts everything: what tests and the
// headless runner use when no pixels are wanted.
#include "engine/render/Renderer.h"

#include <vector>

namespace Engine {

class NullRenderer final : public Renderer {
public:
    std::string_view BackendName() const override { return "null"; }
    void BeginFrame(int width, int height, const Rgba& clear) override;
    void DrawScene(const CameraView& camera, const LightData& light, const RenderQueue& queue) override;
    void DrawUi(const UiDrawList& list) override;
    bool ReadPixels(Image&) override { return false; }
    MeshId CreateMesh(const MeshData& mesh) override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    void DeleteTexture(TextureId id) override;

    bool WantsScene() const override { return _keepScene; }
    /// Whether the draw lists are built and kept (LastQueue); headless runs that want no pixels turn it off.
    void SetKeepScene(bool keep) { _keepScene = keep; }

    /// The last scene handed in (a copy, for tests).
    const RenderQueue& LastQueue() const { return _lastQueue; }
    const CameraView& LastCamera() const { return _lastCamera; }
    const LightData& LastLight() const { return _lastLight; }
    int FrameCount() const { return _frames; }

private:
    RenderQueue _lastQueue;
    CameraView _lastCamera;
    LightData _lastLight;
    uint32_t _nextMesh = 1;
    uint32_t _nextTexture = 1;
    std::vector<bool> _freedTextures;  // by id
    int _frames = 0;
    bool _keepScene = true;
};

}  // namespace Engine
