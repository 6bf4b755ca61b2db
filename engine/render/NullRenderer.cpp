/*
 * Turns the calls of a frame into statistics and remembers the last camera, light and draw list.
 * BeginFrame opens the frame's statistics, then DrawScene and DrawUi add to them.
 */
#include "engine/render/NullRenderer.h"

namespace Engine {

void NullRenderer::BeginFrame(int width, int height, const Rgba&) {
    _width = width;
    _height = height;
    _stats.NewFrame();
    ++_frames;
}

void NullRenderer::DrawScene(const CameraView& camera, const LightData& light, const RenderQueue& queue) {
    _lastCamera = camera;
    _lastLight = light;
    // Camera and light are kept even with the scene off; LastQueue then still holds the older
    // list.
    if (!_keepScene) return;
    _lastQueue = queue;
    for (auto& m : queue.meshes) _stats.meshInstances += m.shadowOnly ? 0 : 1;
    if (light.shadows)
        for (auto& m : queue.meshes) _stats.shadowCasters += m.castShadow ? 1 : 0;
    _stats.worldTriangles += static_cast<int>(queue.vertices.size() / 3);
    _stats.drawCalls += static_cast<int>(queue.batches.size());
}

void NullRenderer::DrawUi(const UiDrawList& list) {
    _stats.uiCommands += static_cast<int>(list.commands.size());
    for (auto& c : list.commands) _stats.uiTriangles += static_cast<int>(c.indexCount / 3);
    _stats.drawCalls += static_cast<int>(list.commands.size());
}

MeshId NullRenderer::CreateMesh(const MeshData& mesh) {
    // Id 0 means nothing was created, so ids start at 1 and a refused mesh uses none up.
    if (mesh.indices.empty()) return 0;
    ++_stats.meshes;
    return _nextMesh++;
}

TextureId NullRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return 0;
    ++_stats.textures;
    return _nextTexture++;
}

}  // namespace Engine
