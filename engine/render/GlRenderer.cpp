/*
 * Draws a frame with OpenGL: the 3D world first, then the UI over it. BeginFrame picks and clears
 * the target, which is a smaller offscreen one when the render scale is below 1. DrawScene then
 * uploads the queue's instances, makes shadows, and draws opaque meshes, transparent meshes and
 * world batches. DrawUi, ReadPixels and Finish call EndScene first, which stretches a smaller
 * world onto the screen. Meshes and textures are known to callers by their index in lists that
 * live as long as the renderer. The calls need the GL context to be current.
 */
#include "engine/render/GlRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace Engine {
namespace {

// The order and sizes must match what UploadInstances writes and the offsets DrawGroups uses: 16 +
// 4 + 4 + 4 + 9 + 4 = 41 floats, or 164 bytes for one instance.
constexpr int INSTANCE_FLOATS = 41;  // model (16), colour (4), emission + unlit (4), flash colour + power (4), normal matrix (9), surface (4)
constexpr GLsizei INSTANCE_STRIDE = INSTANCE_FLOATS * sizeof(float);

/// Moves a world point along the light onto the plane y = h.
Mat4 FlattenOnto(float h, Vec3 l) {
    if (l.y > -0.05f) l.y = -0.05f;  // a light at the horizon would throw endless shadows
    Mat4 m(1.0f);
    // These two columns give x' = x + (h - y) * l.x / l.y, the same for z, and y' = h. With h = 0
    // and light (1, -1, 0), the point (0, 2, 0) lands at (2, 0, 0).
    m[1] = Vec4{-l.x / l.y, 0, -l.z / l.y, 0};
    m[3] = Vec4{l.x / l.y * h, h, l.z / l.y * h, 1};
    return m;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(bool gles, std::string* error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // On failure the half-built renderer is destroyed here, so its destructor has to cope with
    // objects that were not made yet.
    if (!r->Init(gles, error)) return nullptr;
    return r;
}

bool GlRenderer::LitProgram::Build(const std::string& defines, bool gles, std::string* error) {
    // The defines go in front because the shared source after them is compiled differently
    // depending on them. Both stages get the same defines and the same light code, which keeps
    // what passes between them in agreement.
    const std::string vertex = defines + GlShaders::LIT_LIGHT + GlShaders::INSTANCE_MODEL + GlShaders::LIT_VERTEX;
    const std::string fragment = defines + GlShaders::LIT_LIGHT + GlShaders::LIT_FRAGMENT;
    if (!program.Build(vertex.c_str(), fragment.c_str(), gles, error)) return false;
    viewProj = program.Uniform("uViewProj");
    toLight = program.Uniform("uToLight");
    lightColor = program.Uniform("uLightColor");
    sky = program.Uniform("uSky");
    ground = program.Uniform("uGround");
    groundY = program.Uniform("uGroundY");
    lightViewProj = program.Uniform("uLightViewProj");
    shadowMap = program.Uniform("uShadowMap");
    useShadowMap = program.Uniform("uUseShadowMap");
    shadowStrength = program.Uniform("uShadowStrength");
    cameraPos = program.Uniform("uCameraPos");
    fogColor = program.Uniform("uFogColor");
    fog = program.Uniform("uFog");
    return true;
}

bool GlRenderer::Init(bool gles, std::string* error) {
    // One lit shader is built in three variants so that Lit can switch quality between frames
    // without compiling anything.
    if (!_litVertex.Build("#define VERTEX_LIT\n", gles, error)) return false;
    if (!_litPixel1.Build("#define GLINT\n#define SHADOW_TAPS 1\n", gles, error)) return false;
    if (!_litPixel4.Build("#define GLINT\n#define SHADOW_TAPS 4\n", gles, error)) return false;
    const std::string shadowVertex = std::string(GlShaders::INSTANCE_MODEL) + GlShaders::SHADOW_VERTEX;
    const std::string depthVertex = std::string(GlShaders::INSTANCE_MODEL) + GlShaders::DEPTH_VERTEX;
    if (!_shadow.Build(shadowVertex.c_str(), GlShaders::SHADOW_FRAGMENT, gles, error)) return false;
    if (!_depth.Build(depthVertex.c_str(), GlShaders::DEPTH_FRAGMENT, gles, error)) return false;
    if (!_world.Build(GlShaders::WORLD_VERTEX, GlShaders::WORLD_FRAGMENT, gles, error)) return false;
    if (!_ui.Build(GlShaders::UI_VERTEX, GlShaders::UI_FRAGMENT, gles, error)) return false;
    _depthViewProj = _depth.Uniform("uViewProj");
    _shadowViewProj = _shadow.Uniform("uViewProj");
    _shadowFlatten = _shadow.Uniform("uFlatten");
    _shadowColor = _shadow.Uniform("uShadowColor");
    _worldViewProj = _world.Uniform("uViewProj");
    _worldTexture = _world.Uniform("uTexture");
    _uiScreen = _ui.Uniform("uScreen");
    _uiTexture = _ui.Uniform("uTexture");
    _uiAlpha = _ui.Uniform("uAlphaTexture");

    // A single buffer serves the instances of every mesh. Its attributes are not set up here,
    // because their offsets change with each group drawn.
    glGenBuffers(1, &_instanceVbo);

    glGenVertexArrays(1, &_worldVao);
    glGenBuffers(1, &_worldVbo);
    // A vertex array records the buffer bound at the time of each attribute call, so the array and
    // its buffer must both be bound before the pointers are set.
    glBindVertexArray(_worldVao);
    glBindBuffer(GL_ARRAY_BUFFER, _worldVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<void*>(offsetof(WorldVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<void*>(offsetof(WorldVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<void*>(offsetof(WorldVertex, color)));

    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiVbo);
    glGenBuffers(1, &_uiIbo);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    // The index buffer binding is stored in the vertex array itself, so it is made while the UI's
    // array is bound and comes back with it in DrawUi.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    CreateTexture(1, 1, white);  // the first texture made: id 0, the built-in white
    // CreateTexture has just counted the built-in white; resetting the count leaves it out.
    _stats.textures = 0;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Catches a GL error from the buffer and texture setup above, which has no checks of its own.
    return glGetError() == GL_NO_ERROR;
}

GlRenderer::~GlRenderer() {
    for (auto& m : _meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
    }
    // Includes the built-in white at index 0. Programs are not deleted here, as GlProgram has its
    // own destructor.
    if (!_textures.empty()) glDeleteTextures(static_cast<GLsizei>(_textures.size()), _textures.data());
    unsigned buffers[] = {_instanceVbo, _worldVbo, _uiVbo, _uiIbo};
    // GL ignores the name 0 in a delete call, so buffers that were not created need no test.
    glDeleteBuffers(4, buffers);
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    if (_sceneFbo) glDeleteFramebuffers(1, &_sceneFbo);
    unsigned targets[] = {_sceneColor, _sceneDepth};
    // The colour and depth buffers are made together in BindSceneTarget, so testing one covers
    // both.
    if (_sceneColor) glDeleteRenderbuffers(2, targets);
    unsigned arrays[] = {_worldVao, _uiVao};
    glDeleteVertexArrays(2, arrays);
}

MeshId GlRenderer::CreateMesh(const MeshData& mesh) {
    // Positions and normals are read in pairs, so their counts must match. The 0 returned for
    // unusable data is the id UploadInstances skips, so such a mesh draws nothing.
    if (mesh.indices.empty() || mesh.positions.size() != mesh.normals.size()) return 0;
    GpuMesh g;
    std::vector<float> interleaved;
    interleaved.reserve(mesh.positions.size() * 6);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 &p = mesh.positions[i], &n = mesh.normals[i];
        // Six floats a vertex, 24 bytes: the position at byte 0 and the normal at byte 12, as the
        // two pointers below expect.
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
    // Locations 2 to 12 hold the instance data. Divisor 1 makes them advance once per instance
    // instead of once per vertex. Their pointers are left to DrawGroups, which must set them
    // before this array is drawn.
    for (GLuint a = 2; a <= 12; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbound so that a later index buffer binding cannot replace this mesh's own.
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices.size());
    _meshes.push_back(g);
    ++_stats.meshes;
    // The id is the position in the list. Entries are only appended here, so ids already handed
    // out keep their meaning.
    return static_cast<MeshId>(_meshes.size() - 1);
}

TextureId GlRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    // Unusable input gives id 0, the built-in white, so a caller can draw with the result without
    // checking it.
    if (width <= 0 || height <= 0 || !rgba) return 0;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // There is only one mip level. GL's default minifying filter expects a full chain and would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _textures.push_back(t);
    ++_stats.textures;
    return static_cast<TextureId>(_textures.size() - 1);
}

bool GlRenderer::UiCommandValid(const UiDrawList& list, const UiDrawCommand& c) {
    // An empty command is skipped quietly, as it is no mistake.
    if (c.indexCount == 0) return false;
    // Adding in size_t keeps two large 32-bit numbers from wrapping round on a 64-bit system and
    // passing the test.
    bool ok = static_cast<size_t>(c.firstIndex) + c.indexCount <= list.indices.size();
    // Checks each index as well as the range, since a draw that reads past the vertex buffer has
    // no defined result. The cost grows with the number of indices.
    for (uint32_t i = 0; ok && i < c.indexCount; ++i) ok = list.indices[c.firstIndex + i] < list.vertices.size();
    // A bad command is likely to come back every frame, so just the first one is logged.
    if (!ok && !_reportedBadUi) {
        Log::Error("GlRenderer", "a UI draw command points past its list's indices or vertices; it is skipped");
        _reportedBadUi = true;
    }
    return ok;
}

// An unknown id falls back to the built-in white, which Init must have created already.
unsigned GlRenderer::Texture(TextureId id) const { return id < _textures.size() ? _textures[id] : _textures[0]; }

const GlRenderer::LitProgram& GlRenderer::Lit() const {
    if (!_level.pixelLighting) return _litVertex;
    // Counts between the two variants round down: 2 or 3 taps use the one-tap program.
    return _level.shadowTaps >= 4 ? _litPixel4 : _litPixel1;
}

void GlRenderer::BeginFrame(int width, int height, const Rgba& clear) {
    if (_sceneInTarget) {  // the last frame's world was never shown: drop it
        // Must happen before the binding is queried below. Otherwise the renderer's own small
        // target would be taken for the screen and EndScene would copy it onto itself.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFbo));
        _sceneInTarget = false;
    }
    _width = width;
    _height = height;
    _stats.NewFrame();
    // The screen is whatever framebuffer is bound on entry, which need not be 0 on every platform.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_screenFbo);
    // Clearing obeys the scissor and the depth and stencil masks, so leftovers from earlier
    // drawing have to be reset or parts of the old frame would stay.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    // Comes before the clear so that the clear reaches the target the world is drawn into.
    BindSceneTarget();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::BindSceneTarget() {
    const float scale = std::clamp(_level.renderScale, 0.25f, 1.0f);
    // A 1280 x 720 frame at scale 0.5 gives 640 x 360. The lower bound of 1 keeps tiny windows
    // from getting a target of size 0.
    _sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(_width) * scale)));
    _sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(_height) * scale)));
    // At full size the world goes straight to the screen, with no offscreen target and no copy.
    if (_sceneW >= _width && _sceneH >= _height) {
        _sceneW = _width;
        _sceneH = _height;
        glViewport(0, 0, _width, _height);
        return;
    }
    // Storage is made anew only when the size changes; with a steady window and scale the same
    // target is reused.
    if (_sceneW != _sceneTargetW || _sceneH != _sceneTargetH) {
        if (!_sceneFbo) {
            glGenFramebuffers(1, &_sceneFbo);
            glGenRenderbuffers(1, &_sceneColor);
            glGenRenderbuffers(1, &_sceneDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _sceneW, _sceneH);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
        // The stencil part is needed by the flat shadows in DrawScene.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _sceneW, _sceneH);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFbo));
        if (!complete) {
            Log::Error("GlRenderer", "the world's smaller target cannot be made; drawing at full size");
            // Setting the scale to 1 stops later frames from trying and logging again, until the
            // level is changed. The screen has already been bound again, so this frame goes on at
            // full size.
            _level.renderScale = 1;
            _sceneW = _width;
            _sceneH = _height;
            glViewport(0, 0, _width, _height);
            return;
        }
        _sceneTargetW = _sceneW;
        _sceneTargetH = _sceneH;
    }
    // The frame itself needs no clear: the scaled world covers all of it.
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glViewport(0, 0, _sceneW, _sceneH);
    // Tells EndScene that the world still has to be copied to the screen.
    _sceneInTarget = true;
}

void GlRenderer::EndScene() {
    // Several callers may ask for this in one frame; the first one copies and the rest do nothing,
    // so the UI is not painted over.
    if (!_sceneInTarget) return;
    _sceneInTarget = false;
    // The scissor would also cut the copy.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_screenFbo));
    // Stretches the smaller picture with smoothing. Depth and stencil stay behind: GL does not
    // allow them with linear filtering, and DrawUi turns the depth test off.
    glBlitFramebuffer(0, 0, _sceneW, _sceneH, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Binds the screen for both drawing and reading, so ReadPixels sees the finished frame.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFbo));
    glViewport(0, 0, _width, _height);
}

// Sorts the queue by mesh, writes one block of floats per instance and notes which runs can go out
// in a single draw. Visible instances come first and shadow casters after them, so a mesh that is
// both seen and casting is written twice. Groups from an earlier call become invalid, because the
// shared buffer is refilled.
void GlRenderer::UploadInstances(const RenderQueue& queue) {
    const auto& meshes = queue.meshes;
    std::vector<uint32_t> order;
    order.reserve(meshes.size());
    for (uint32_t i = 0; i < meshes.size(); ++i)
        if (!meshes[i].shadowOnly) order.push_back(i);
    auto transparent = [&](uint32_t i) { return meshes[i].color.a < 0.999f; };
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        bool ta = transparent(a), tb = transparent(b);
        // Opaque before transparent, then by mesh id. Opaque mesh 5, transparent mesh 1 and opaque
        // mesh 2 come out as 2, 5, 1. The stable sort keeps queue order within one mesh.
        return ta != tb ? tb : meshes[a].mesh < meshes[b].mesh;
    });
    std::vector<uint32_t> casters;
    // Instances marked shadowOnly are included here although the visible list leaves them out.
    // Transparent ones cast nothing.
    for (uint32_t i = 0; i < meshes.size(); ++i)
        if (meshes[i].castShadow && !transparent(i)) casters.push_back(i);
    std::stable_sort(casters.begin(), casters.end(), [&](uint32_t a, uint32_t b) { return meshes[a].mesh < meshes[b].mesh; });

    _instanceData.clear();
    _opaque.clear();
    _transparent.clear();
    _casters.clear();
    auto emit = [&](const std::vector<uint32_t>& list, bool split) {
        for (uint32_t i : list) {
            const MeshInstance& m = meshes[i];
            // Skips id 0 and ids that are out of range, since DrawGroups uses the id as an index
            // without checking it.
            if (m.mesh == 0 || m.mesh >= _meshes.size()) continue;
            // Taken from the data written so far, so skipped instances leave no gaps in the
            // numbering.
            auto index = static_cast<uint32_t>(_instanceData.size() / INSTANCE_FLOATS);
            const float* model = glm::value_ptr(m.model);
            _instanceData.insert(_instanceData.end(), model, model + 16);
            _instanceData.insert(_instanceData.end(), {m.color.r, m.color.g, m.color.b, m.color.a, m.emission.r,
                                                       m.emission.g, m.emission.b, m.unlit ? 1.0f : 0.0f,
                                                       m.flashColor.r, m.flashColor.g, m.flashColor.b, m.flash});
            glm::mat3 linear(m.model);
            // A shape scaled flat to nothing has no normal matrix: keep its rotation's.
            glm::mat3 normal = std::fabs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
            const float* n = glm::value_ptr(normal);
            _instanceData.insert(_instanceData.end(), n, n + 9);
            // Two zeros fill the last four-float attribute.
            _instanceData.insert(_instanceData.end(), {m.gloss, m.charred, 0.0f, 0.0f});
            auto& groups = !split ? _casters : (transparent(i) ? _transparent : _opaque);
            // A run grows only while the mesh is the same and the instances are adjacent. Meshes
            // 2, 2, 5 from index 0 give the groups {2, 0, 2} and {5, 2, 1}, so three instances
            // take two draws.
            if (!groups.empty() && groups.back().mesh == m.mesh && groups.back().first + groups.back().count == index)
                ++groups.back().count;
            else
                groups.push_back({m.mesh, index, 1});
        }
    };
    emit(order, true);
    emit(casters, false);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // Fresh storage is requested before the data is written, so the driver need not wait for
    // earlier draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceData.size() * sizeof(float)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_instanceData.size() * sizeof(float)), _instanceData.data());
    _stats.shadowCasters = static_cast<int>(casters.size());
}

// Draws groups with whatever program and state the caller has set. The data must come from the
// latest UploadInstances, which also guarantees that the mesh ids are in range.
void GlRenderer::DrawGroups(const std::vector<InstanceGroup>& groups) {
    for (const InstanceGroup& g : groups) {
        const GpuMesh& mesh = _meshes[g.mesh];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        // GLES 3.0 cannot start a draw at a chosen instance, so the attribute pointers are moved
        // instead: a group whose first is 10 starts at byte 1640.
        size_t base = static_cast<size_t>(g.first) * INSTANCE_STRIDE;
        // Seven four-float attributes at locations 2 to 8 cover floats 0 to 27: the model's four
        // columns, colour, emission with unlit, and flash.
        for (GLuint a = 0; a < 7; ++a)
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE, reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
        // The normal matrix takes locations 9 to 11, three floats each, from float 28 to 36.
        for (GLuint a = 0; a < 3; ++a)
            glVertexAttribPointer(9 + a, 3, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE, reinterpret_cast<void*>(base + (28 + a * 3) * sizeof(float)));
        glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE, reinterpret_cast<void*>(base + 37 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(g.count));
        ++_stats.drawCalls;
        _stats.meshTriangles += static_cast<int>(mesh.indexCount / 3 * g.count);
    }
}

// Draws the casters' depth as seen from the light and returns the matrix that takes a world point
// into that picture. UploadInstances must have run first. The framebuffer and scene viewport are
// put back; the depth, cull and blend states are left for DrawScene to set.
Mat4 GlRenderer::RenderShadowMap(const CameraView& camera, const LightData& light) {
    int size = std::clamp(light.shadowMapSize, 256, 4096);
    if (size != _shadowSize) {
        if (!_shadowTexture) glGenTextures(1, &_shadowTexture);
        if (!_shadowFbo) glGenFramebuffers(1, &_shadowFbo);
        glBindTexture(GL_TEXTURE_2D, _shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling returns the result of a depth comparison instead of the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
        GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading colour are turned off; desktop GL
        // may otherwise call the framebuffer incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        _shadowSize = size;
    }

    // One cascade over the ground the camera sees: its corner rays meet y = plane
    // (or stop 160 m out), and the light's box holds them all.
    Mat4 inverse = glm::inverse(camera.projection * camera.view);
    Vec3 points[8];
    int n = 0;
    float plane = light.shadowPlaneY;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            // The same screen corner on the near and far planes, taken back to world space. The
            // division by w undoes the perspective.
            Vec4 a = inverse * Vec4{x, y, -1, 1}, b = inverse * Vec4{x, y, 1, 1};
            Vec3 near = Vec3(a) / a.w, far = Vec3(b) / b.w;
            Vec3 d = far - near;
            float len = glm::length(d);
            // A ray without length has no direction; it is skipped, so fewer than eight points may
            // result.
            if (len < 1e-4f) continue;
            d /= len;
            float t = std::min(len, 160.0f);
            // Only a ray going down can meet the plane ahead of a camera above it. From height 10
            // to plane 0 with d.y = -0.5 it travels 20. A camera below the plane gives a negative
            // distance, which the next line raises to 0.
            if (d.y < -1e-4f) t = std::min(t, (plane - near.y) / d.y);
            points[n++] = near + d * std::max(t, 0.0f);
            points[n] = Vec3{points[n - 1].x, plane + 4.0f, points[n - 1].z};  // the tops of what stands there
            ++n;
        }
    Vec3 center{0, plane, 0};
    for (int i = 0; i < n; ++i) center += points[i] / static_cast<float>(std::max(n, 1));
    float radius = 8.0f;
    for (int i = 0; i < n; ++i) radius = std::max(radius, glm::length(points[i] - center));
    // A radius holds the points however the light is turned. It ends between 11 and 180: the
    // margin lets in casters just outside, and the cap keeps the texels from growing too coarse.
    radius = std::min(radius + 3.0f, 180.0f);
    Vec3 dir = Math::SafeNormalize(light.direction);
    if (dir == Vec3{0, 0, 0}) dir = {0, -1, 0};
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses z instead.
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Mat4 view = glm::lookAt(center - dir * 150.0f, center, up);
    // Keep the box on whole texels so edges do not crawl as the camera moves.
    float texel = 2.0f * radius / static_cast<float>(size);
    Vec4 origin = view * Vec4{0, 0, 0, 1};
    // With radius 32 and size 1024 a texel is 0.0625. An origin.x of 1.30 is 20.8 texels, rounds
    // to 21, and the view shifts by 0.0125.
    view = glm::translate(Mat4(1.0f), Vec3{std::round(origin.x / texel) * texel - origin.x,
                                           std::round(origin.y / texel) * texel - origin.y, 0}) * view;
    // The light's eye stands 150 before the centre, so depths 1 to 320 reach from 149 before it to
    // 170 behind it.
    Mat4 lightViewProj = glm::ortho(-radius, radius, -radius, radius, 1.0f, 320.0f) * view;

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a face write depth, so open or thin shapes cast shadows whichever way they
    // face.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so that lit surfaces do not shadow
    // themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    _depth.Use();
    glUniformMatrix4fv(_depthViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    DrawGroups(_casters);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Back to the world's target size, which may be smaller than the frame.
    glViewport(0, 0, _sceneW, _sceneH);
    return lightViewProj;
}

// Draws one camera's view in an order that matters: shadow map, opaque meshes, flat shadows,
// transparent meshes, world batches. BeginFrame must have run, as it sets the target and its size.
// A further camera may follow in the same frame, and its call uploads its own queue again.
void GlRenderer::DrawScene(const CameraView& camera, const LightData& light, const RenderQueue& queue) {
    Mat4 viewProj = camera.projection * camera.view;
    Vec3 toLight = -Math::SafeNormalize(light.direction);
    // With no light direction, the light is taken to come from straight above.
    if (toLight == Vec3{0, 0, 0}) toLight = {0, 1, 0};
    for (auto& m : queue.meshes) _stats.meshInstances += m.shadowOnly ? 0 : 1;
    UploadInstances(queue);
    // One of two shadow methods is chosen: the depth map when a map size is set, otherwise shadows
    // flattened onto the ground further down.
    bool shadowMap = light.shadows && light.shadowMapSize > 0 && !_casters.empty();
    Mat4 lightViewProj(1.0f);
    // Done before the viewport and state are set below, because it changes both.
    if (shadowMap) lightViewProj = RenderShadowMap(camera, light);

    const bool inRect = camera.viewportW > 0 && camera.viewportH > 0;
    if (inRect) {
        // An overlay: its own rectangle (GL counts rows from the bottom, the
        // world's target may be smaller than the frame), cleared first.
        auto toScene = [](int v, int scene, int frame) { return static_cast<int>(std::lround(static_cast<double>(v) * scene / frame)); };
        const int x = toScene(camera.viewportX, _sceneW, _width);
        const int y = toScene(_height - camera.viewportY - camera.viewportH, _sceneH, _height);
        // The edges are rounded and then subtracted, rather than rounding the size, so rectangles
        // that touch in the frame still touch in a scaled target. In a 1080 high frame, y 100 with
        // height 200 gives GL rows 780 to 980, or 390 to 490 at half size.
        const int w = std::max(1, toScene(camera.viewportX + camera.viewportW, _sceneW, _width) - x);
        const int h = std::max(1, toScene(_height - camera.viewportY, _sceneH, _height) - y);
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        // A viewport does not limit clearing, so without the scissor the whole target would be
        // wiped.
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearDepthf(1.0f);
        glClearStencil(0);
        // Depth is cleared even when colour is kept; otherwise the main world's depth could hide
        // what the overlay draws.
        GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (camera.clearViewportColor) {
            glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors z (cameras look down +Z), so outward faces wind clockwise on screen
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    const LitProgram& lit = Lit();
    lit.program.Use();
    glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(lit.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(lit.lightColor, light.color.r * light.intensity, light.color.g * light.intensity, light.color.b * light.intensity);
    glUniform3f(lit.sky, light.skyAmbient.r, light.skyAmbient.g, light.skyAmbient.b);
    glUniform3f(lit.ground, light.groundAmbient.r, light.groundAmbient.g, light.groundAmbient.b);
    glUniform1f(lit.groundY, light.shadowPlaneY);
    glUniformMatrix4fv(lit.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform1i(lit.useShadowMap, shadowMap ? 1 : 0);
    glUniform1f(lit.shadowStrength, Math::Clamp01(light.shadowStrength));
    glUniform1i(lit.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    // The shadow map sits on unit 1, leaving unit 0 free for the textures of the batches and the
    // UI.
    glBindTexture(GL_TEXTURE_2D, shadowMap ? _shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform3f(lit.cameraPos, camera.position.x, camera.position.y, camera.position.z);
    // Fog takes the camera's clear colour, so it matches the empty background.
    glUniform3f(lit.fogColor, camera.clearColor.r, camera.clearColor.g, camera.clearColor.b);
    glUniform2f(lit.fog, light.fogStart, light.fogEnd);
    DrawGroups(_opaque);

    glEnable(GL_BLEND);
    // The last two factors leave the target's alpha as it was; only the colours are blended.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Blended surfaces are still hidden by opaque ones, but they write no depth and so cannot cut
    // each other out.
    glDepthMask(GL_FALSE);
    if (light.shadows && !shadowMap && !_casters.empty()) {
        _shadow.Use();
        // Raised 0.02 above the plane so that the shadow does not flicker against a floor at the
        // same height.
        Mat4 flatten = FlattenOnto(light.shadowPlaneY + 0.02f, light.direction);
        glUniformMatrix4fv(_shadowViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(_shadowFlatten, 1, GL_FALSE, glm::value_ptr(flatten));
        glUniform4f(_shadowColor, 0.05f, 0.05f, 0.12f, Math::Clamp01(light.shadowStrength));
        // Flattened along the light, the faces turned to the light cover the whole
        // outline with the same winding as seen from above: the rest are culled.
        glEnable(GL_STENCIL_TEST);
        // A pixel is darkened only while its stencil is 0, and drawing it raises the count.
        // Overlapping shadows therefore stay even: at strength 0.4 two layers would otherwise
        // leave 0.36 of the ground's colour instead of 0.6.
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -1.0f);
        DrawGroups(_casters);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_STENCIL_TEST);
    }
    if (!_transparent.empty()) {
        // The flat shadows may have switched programs. The lit uniforms need no resending, since
        // GL keeps them with the program.
        lit.program.Use();
        DrawGroups(_transparent);
    }
    DrawWorldBatches(queue, viewProj);
    // Depth writes come back on, because a later depth clear would have no effect without them.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    if (inRect) {
        glDisable(GL_SCISSOR_TEST);
        // The next camera or copy must not inherit the overlay's rectangle.
        glViewport(0, 0, _sceneW, _sceneH);
    }
    // A software rasteriser starts on what was sent only at a flush: the world
    // rasterises while the frame's UI is laid out and sent.
    glFlush();
}

// Uploads the queue's vertices once and draws each batch as a range of them, in queue order. It
// relies on DrawScene having turned blending on and depth writes off.
void GlRenderer::DrawWorldBatches(const RenderQueue& queue, const Mat4& viewProj) {
    if (queue.batches.empty()) return;
    _world.Use();
    glUniformMatrix4fv(_worldViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(_worldTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_worldVao);
    glBindBuffer(GL_ARRAY_BUFFER, _worldVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(queue.vertices.size() * sizeof(WorldVertex)), queue.vertices.data(), GL_STREAM_DRAW);
    // Batches are seen from both sides; culling is turned on again at the end.
    glDisable(GL_CULL_FACE);
    for (const WorldBatch& b : queue.batches) {
        // Additive keeps the full background and adds to it, so it can only brighten.
        if (b.blend == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, Texture(b.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
        ++_stats.drawCalls;
    }
    _stats.worldTriangles += static_cast<int>(queue.vertices.size() / 3);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawUi(const UiDrawList& list) {
    // Comes before the early return, so the world reaches the screen even in a frame without UI.
    EndScene();
    if (list.commands.empty() || _width <= 0 || _height <= 0) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    _ui.Use();
    glUniform2f(_uiScreen, static_cast<float>(_width), static_cast<float>(_height));
    glUniform1i(_uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)), list.indices.data(), GL_STREAM_DRAW);
    for (const UiDrawCommand& c : list.commands) {
        if (!UiCommandValid(list, c)) continue;
        // A width of 0 or less means the command is not clipped.
        if (c.clip.width > 0) {
            if (c.clip.height <= 0) continue;  // an empty clip shows nothing
            glEnable(GL_SCISSOR_TEST);
            int x = static_cast<int>(c.clip.x), y = static_cast<int>(c.clip.y);
            int w = static_cast<int>(c.clip.width + 0.5f), h = static_cast<int>(c.clip.height + 0.5f);
            // GL counts rows from the bottom: in a 720 high frame, a clip at y 100 with height 50
            // starts at row 570.
            glScissor(x, _height - (y + h), std::max(w, 0), std::max(h, 0));
        } else {
            // Needed because the command before may have left its clip on.
            glDisable(GL_SCISSOR_TEST);
        }
        glUniform1i(_uiAlpha, c.alphaTexture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, Texture(c.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
        ++_stats.drawCalls;
        ++_stats.uiCommands;
        _stats.uiTriangles += static_cast<int>(c.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Reads back the finished frame. It fails for a frame without size, and also when an earlier GL
// error is still pending.
bool GlRenderer::ReadPixels(Image& out) {
    EndScene();
    if (_width <= 0 || _height <= 0) return false;
    out.width = _width;
    out.height = _height;
    // GL delivers the bottom row first; the rows are not turned over, just marked.
    out.rowsFromBottom = true;
    // Four bytes a pixel with no padding between rows, which matches the pack alignment set in
    // Init. The cast comes first so the product is not computed in int.
    out.rgba.resize(static_cast<size_t>(_width) * _height * 4);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // screenshots are opaque
    return glGetError() == GL_NO_ERROR;
}

void GlRenderer::Finish() {
    // Copies the world over first, so a frame without UI is complete before the wait for the GPU.
    EndScene();
    glFinish();
}

}  // namespace Engine
