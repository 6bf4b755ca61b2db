#pragma once
// The OpenGL renderer (3.3 core or GLES 3.0, through libepoxy). Needs a
// current context (a Window). Opaque meshes are drawn instanced, one call per
// mesh; shadows come from a shadow map or are the casters flattened onto the
// ground plane, each pixel darkened once (stencil); sprites, particles and
// trails are one batch per texture and blend mode; the UI is drawn last, in
// order, with scissor clips. Below a render scale of 1 the world is drawn into
// a smaller target of its own and scaled up onto the frame before the UI.
#include "engine/render/GlProgram.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GlRenderer final : public Renderer {
public:
    /// Builds the shaders on the current context; null with `error` set when they fail.
    static std::unique_ptr<GlRenderer> Create(bool gles, std::string* error = nullptr);
    ~GlRenderer() override;

    std::string_view BackendName() const override { return "gl"; }
    void BeginFrame(int width, int height, const Rgba& clear) override;
    void EndScene() override;
    void DrawScene(const CameraView& camera, const LightData& light, const RenderQueue& queue) override;
    void DrawUi(const UiDrawList& list) override;
    bool ReadPixels(Image& out) override;
    void Finish() override;
    MeshId CreateMesh(const MeshData& mesh) override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    void DeleteTexture(TextureId id) override;

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    /// One build of the lit shader (per vertex, or per pixel with 1 or 4 shadow taps) and its uniforms.
    struct LitProgram {
        GlProgram program;
        int viewProj = -1, toLight = -1, lightColor = -1, sky = -1, ground = -1, groundY = -1, lightViewProj = -1,
            shadowMap = -1, useShadowMap = -1, shadowStrength = -1, cameraPos = -1, fogColor = -1, fog = -1;
        bool Build(const std::string& defines, bool gles, std::string* error);
    };
    struct InstanceGroup {
        MeshId mesh;
        uint32_t first, count;
    };
    GlRenderer() = default;
    bool Init(bool gles, std::string* error);
    void UploadInstances(const RenderQueue& queue);
    void DrawGroups(const std::vector<InstanceGroup>& groups);
    /// Renders the casters' depth from the light over the camera's view; the light's view-projection.
    Mat4 RenderShadowMap(const CameraView& camera, const LightData& light);
    void DrawWorldBatches(const RenderQueue& queue, const Mat4& viewProj);
    /// The build of the lit shader the quality level asks for.
    const LitProgram& Lit() const;
    /// Binds the world's own smaller target when the render scale asks for one.
    void BindSceneTarget();
    unsigned Texture(TextureId id) const;
    /// Indices inside the list and pointing at its vertices (a broken list is skipped, not read past).
    bool UiCommandValid(const UiDrawList& list, const UiDrawCommand& c);

    LitProgram _litVertex, _litPixel1, _litPixel4;
    GlProgram _shadow, _depth, _world, _ui;
    int _depthViewProj = -1;
    unsigned _shadowFbo = 0, _shadowTexture = 0;
    int _shadowSize = 0;
    // The world's target below a render scale of 1 (colour, depth and stencil), and the frame's own.
    unsigned _sceneFbo = 0, _sceneColor = 0, _sceneDepth = 0;
    int _sceneTargetW = 0, _sceneTargetH = 0;
    int _sceneW = 0, _sceneH = 0;  // what the world is drawn at this frame
    int _screenFbo = 0;
    bool _sceneInTarget = false;   // drawn into _sceneFbo and not yet scaled onto the frame
    int _shadowViewProj = -1, _shadowFlatten = -1, _shadowColor = -1;
    int _worldViewProj = -1, _worldTexture = -1;
    int _uiScreen = -1, _uiTexture = -1, _uiAlpha = -1;
    std::vector<GpuMesh> _meshes{GpuMesh{}};  // index 0: none
    std::vector<unsigned> _textures;           // by TextureId, index 0: white; 0 where one was freed
    std::vector<TextureId> _freeTextures;      // ids to hand out again
    unsigned _instanceVbo = 0, _worldVao = 0, _worldVbo = 0, _uiVao = 0, _uiVbo = 0, _uiIbo = 0;
    std::vector<float> _instanceData;
    std::vector<InstanceGroup> _opaque, _transparent, _casters;
    bool _reportedBadUi = false;
};

}  // namespace Engine
