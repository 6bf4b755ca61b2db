/*
 * Turns shapes given in an element's frame into vertices, indices and draw commands of one shared
 * list. Quad and Triangles append their geometry, then Batch assigns the new indices to a command.
 * The transform and clip stack are set by the caller and hold for what is drawn next; positions
 * are transformed as they are appended, so a later SetTransform does not move them.
 */
#include "engine/ui/UiDrawBuilder.h"

namespace Engine {

// Measures the lengths of the two transformed axes, which rotation leaves alone, and takes the
// larger: scales of 2 and 3 give 3.
float UiDrawBuilder::PixelScale() const {
    float sx = glm::length(Vec2{_transform[0][0], _transform[0][1]});
    float sy = glm::length(Vec2{_transform[1][0], _transform[1][1]});
    return std::max(sx, sy);
}

// Each entry is already cut by those beneath it, so the top one alone is the current clip. An
// empty intersection is pushed too, which keeps pushes and pops paired.
void UiDrawBuilder::PushClip(const UiRect& screen) {
    _clips.push_back(_clips.empty() ? screen : _clips.back().Intersect(screen));
}

void UiDrawBuilder::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
}

// Must run after the indices are appended, since it counts back from the end of the list. Only the
// last command may grow, because joining an earlier one would change the drawing order.
void UiDrawBuilder::Batch(TextureId texture, bool alphaTexture, uint32_t indexCount) {
    UiClipRect clip;
    if (const UiRect* c = CurrentClip()) clip = {c->x, c->y, std::max(c->width, 0.0001f), std::max(c->height, 0.0001f)};
    auto sameClip = [&](const UiClipRect& a) {
        return a.x == clip.x && a.y == clip.y && a.width == clip.width && a.height == clip.height;
    };
    if (!_list.commands.empty()) {
        UiDrawCommand& last = _list.commands.back();
        // The runs must also touch: a last command covering 0 to 5, with 12 indices in the list
        // and 6 of them new, gives 0 + 6 == 12 - 6 and grows to 12.
        if (last.texture == texture && last.alphaTexture == alphaTexture && sameClip(last.clip) &&
            last.firstIndex + last.indexCount == _list.indices.size() - indexCount) {
            last.indexCount += indexCount;
            return;
        }
    }
    UiDrawCommand cmd;
    cmd.texture = texture;
    cmd.alphaTexture = alphaTexture;
    cmd.clip = clip;
    cmd.firstIndex = static_cast<uint32_t>(_list.indices.size() - indexCount);
    cmd.indexCount = indexCount;
    _list.commands.push_back(cmd);
}

void UiDrawBuilder::Quad(const UiRect& r, Vec4 uv, Rgba color, TextureId texture, bool alphaTexture) {
    // Only a size of exactly zero is dropped; a negative width or height still draws, with its
    // corners swapped over.
    if (color.a <= 0 || r.width == 0 || r.height == 0) return;
    if (const UiRect* c = CurrentClip(); c && c->Empty()) return;
    uint32_t base = static_cast<uint32_t>(_list.vertices.size());
    const Vec2 p[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    const Vec2 t[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int i = 0; i < 4; ++i) _list.vertices.push_back({Affine::Apply(_transform, p[i]), t[i], color});
    // The two triangles share the diagonal from corner 0 to corner 2. With a base of 8 they are 8,
    // 9, 10 and 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _list.indices.push_back(base + i);
    Batch(texture, alphaTexture, 6);
}

void UiDrawBuilder::Triangles(const std::vector<Vec2>& local, const std::vector<Vec2>& uv,
                              const std::vector<uint32_t>& indices, Rgba color, TextureId texture, bool alphaTexture) {
    if (color.a <= 0 || indices.empty()) return;
    if (const UiRect* c = CurrentClip(); c && c->Empty()) return;
    uint32_t base = static_cast<uint32_t>(_list.vertices.size());
    // Points beyond the end of `uv` get (0, 0), so a shorter or empty list is accepted.
    for (size_t i = 0; i < local.size(); ++i)
        _list.vertices.push_back({Affine::Apply(_transform, local[i]), i < uv.size() ? uv[i] : Vec2{0, 0}, color});
    // The caller's indices count from its own first point: index 2 with a base of 20 becomes 22.
    for (uint32_t i : indices) _list.indices.push_back(base + i);
    Batch(texture, alphaTexture, static_cast<uint32_t>(indices.size()));
}

}  // namespace Engine
