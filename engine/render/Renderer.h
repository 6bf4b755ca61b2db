#pragma once
// The drawing interface of the game, with a GL backend (GlRenderer) and a
// null one (NullRenderer) for tests and headless runs. One frame:
//   BeginFrame(w, h) → DrawScene(camera, light, queue)… → EndScene →
//   DrawUi(list)… → ReadPixels (optional) → the window swaps.
// Meshes of the primitive shapes are made once per backend and cached here.
#include "engine/render/Image.h"
#include "engine/render/MeshData.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiTextureSource.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

namespace Engine {

class Renderer : public UiTextureSource {
public:
    ~Renderer() override = default;

    virtual std::string_view BackendName() const = 0;

    /// Starts a frame on a target of width × height px and clears it.
    virtual void BeginFrame(int width, int height, const Rgba& clear) = 0;
    /// Opaque meshes (lit, with ground shadows), then the blended world triangles.
    virtual void DrawScene(const CameraView& camera, const LightData& light, const RenderQueue& queue) = 0;
    /// The 3D view of the frame is complete: a world drawn smaller than the
    /// target is scaled up onto it here (DrawUi and ReadPixels do it too when not called).
    virtual void EndScene() {}
    /// What the next frames may spend (render scale, lighting path, shadow taps).
    void SetQualityLevel(const RenderQualityLevel& level) { _level = level; }
    const RenderQualityLevel& QualityLevel() const { return _level; }
    /// Screen-space triangles over the 3D view, alpha-blended, in order.
    virtual void DrawUi(const UiDrawList& list) = 0;
    /// The frame so far; false when this backend has no pixels.
    virtual bool ReadPixels(Image& out) = 0;
    /// Waits until the GPU (or llvmpipe) has finished the frame (for benchmarks).
    virtual void Finish() {}
    /// False when the scene's draw lists would go unused (a null renderer that
    /// keeps nothing): the render system then only decides what is visible.
    virtual bool WantsScene() const { return true; }

    /// A mesh from triangles; 0 when it cannot be made.
    virtual MeshId CreateMesh(const MeshData& mesh) = 0;
    /// RGBA8 pixels, rows from the top; 0 (the white texture) when it cannot be made.
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override = 0;
    /// Frees a texture CreateTexture made; its id may be handed out again. 0 (the
    /// white) and ids that are not live are ignored.
    virtual void DeleteTexture(TextureId id) = 0;

    /// The cached mesh of a primitive (capsules by their aspect, to 0.05; round shapes at the
    /// quality level's detail, so a renderer asks for its mesh every frame).
    MeshId PrimitiveMeshId(PrimitiveShape shape, float aspect = 2.0f);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Counts of the last frame (reset by BeginFrame).
    const RenderStats& Stats() const { return _stats; }

protected:
    int _width = 0, _height = 0;
    RenderStats _stats;
    RenderQualityLevel _level;

private:
    std::map<std::tuple<int, int, int>, MeshId> _primitives;
};

}  // namespace Engine
