/*
 * Lays out a ring of scenery around a walled yard once, as a list of primitive pieces, then hands
 * the ones in view to the render queue each frame. Build goes from ground to fence to props to big
 * distant forms, sending each through Add, which stores its matrix, colours and cull box. AddProp
 * assembles the small props, and Next feeds both from one seeded stream, so the order of its calls
 * is part of the layout. Collect reaches the list through Pieces, which builds it on first use,
 * and carries it along when the entity has moved since.
 */
#include "engine/render/SceneryRenderer.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Scales brightness and leaves alpha alone. Factors above 1 lighten, so each channel is capped at
// 1: TYRE's red at 1.6 becomes 0.128.
Rgba Shade(const Rgba& c, float k) { return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a}; }

constexpr Rgba TYRE{0.08f, 0.08f, 0.09f, 1};
constexpr Rgba RUST{0.45f, 0.25f, 0.14f, 1};
constexpr Rgba CONTAINER_COLORS[] = {{0.62f, 0.16f, 0.12f, 1}, {0.14f, 0.36f, 0.58f, 1}, {0.2f, 0.5f, 0.3f, 1},
                                     {0.75f, 0.55f, 0.12f, 1}, {0.55f, 0.55f, 0.58f, 1}};
constexpr Rgba LAMP_GLOW{1.0f, 0.85f, 0.5f, 1};

}  // namespace

void SceneryRenderer::Visit(SettingsVisitor& v) {
    v.Field("_theme", _theme);
    v.Field("_halfSize", _halfSize);
    v.Field("_radius", _radius, FieldDomain::AtLeast(0));
    v.Field("_seed", _seed);
    v.Field("_groundColor", _groundColor);
    v.Field("_accentColor", _accentColor);
    v.Field("_castShadows", _castShadows);
}

// Comes from the settings alone, so it can be asked for before anything is laid out. The height
// range covers the tallest piece, a night building of up to 32 m.
Bounds SceneryRenderer::WorldBounds() const {
    Vec3 c = GetTransform().Position();
    return Bounds{c - Vec3{_radius, 4.0f, _radius}, c + Vec3{_radius, 40.0f, _radius}};
}

// Each call advances _hash, so adding, dropping or reordering a call changes everything laid out
// after it.
float SceneryRenderer::Next() {
    // splitmix64: the layout's own stream, independent of the game's generator
    uint64_t z = (_hash += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1,
    // and Next() * 5 cut to an int gives 0 to 4.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Sizes are full extents, because the primitives are taken to span -0.5 to 0.5 on each axis, and
// `center` is the middle of the piece: one of height h stands on the ground when its centre is at
// h / 2. The matrix scales first, then turns by yaw (radians), then moves, so the size stays along
// the piece's own axes.
void SceneryRenderer::Add(PrimitiveShape shape, Vec3 center, Vec3 size, float yaw, Rgba color, bool shadow, Rgba emission) {
    Mat4 m = glm::translate(Mat4(1.0f), center);
    if (yaw != 0) m = glm::rotate(m, yaw, Vec3{0, 1, 0});
    m = glm::scale(m, size);
    Bounds reach = Bounds::Transformed(m, Vec3{-0.5f}, Vec3{0.5f});
    // The sun stands 50° or more above the ground: a shadow runs out no farther than the piece is tall.
    if (shadow) {
        // At 50° a shadow is about 0.84 m long per metre of height, so the height itself is enough
        // in whatever direction the light points. A fence panel topping out at 2.6 m grows its box
        // by 2.6 m on all four sides. Height counts from world y 0; a piece wholly below it adds
        // nothing.
        const float tall = std::max(reach.max.y, 0.0f);
        reach.min -= Vec3{tall, 0, tall};
        reach.max += Vec3{tall, 0, tall};
    }
    _pieces.push_back({shape, m, color, emission, shadow, reach});
}

// Builds one prop with its foot at `at`. `pick` (0 to 1) selects the kind through the theme's
// cumulative thresholds, so a caller can pass a random number for a mix or a fixed one to force a
// kind. How many numbers are drawn from Next depends on the kind.
void SceneryRenderer::AddProp(Vec3 at, float yaw, float pick) {
    // Turns an offset in the prop's own frame by yaw, in the same sense as the rotation in Add, so
    // the parts stay attached to a turned body. At a quarter turn, offset (1, 0) lands 1 m towards
    // -z.
    auto local = [&](float x, float z) {
        float c = std::cos(yaw), s = std::sin(yaw);
        return Vec3{at.x + c * x + s * z, at.y, at.z - s * x + c * z};
    };
    auto wreck = [&](Rgba paint) {
        // Between 45% and 75% of the way to rust, so some of the paint still shows.
        paint = Lerp(paint, RUST, 0.45f + 0.3f * Next());
        Add(PrimitiveShape::Box, at + Vec3{0, 0.55f, 0}, {1.9f, 0.8f, 4.0f}, yaw, paint);
        Add(PrimitiveShape::Box, local(0, -0.3f) + Vec3{0, 1.2f, 0}, {1.6f, 0.6f, 2.0f}, yaw, Shade(paint, 0.8f));
        for (int i = 0; i < 2; ++i)
            Add(PrimitiveShape::Cylinder, local(i ? 1.0f : -1.0f, 1.2f) + Vec3{0, 0.35f, 0}, {0.7f, 0.3f, 0.7f}, yaw, TYRE, false);
    };
    auto tyres = [&] {
        // Two to four tyres. Each is 0.34 high and centred 0.17 above the one below's top, so they
        // stack without gaps.
        int n = 2 + static_cast<int>(Next() * 3);
        for (int i = 0; i < n; ++i)
            Add(PrimitiveShape::Cylinder, at + Vec3{0, 0.17f + i * 0.34f, 0}, {1.0f, 0.34f, 1.0f}, 0, i % 2 ? TYRE : Shade(TYRE, 1.6f));
    };
    auto container = [&](int levels) {
        for (int i = 0; i < levels; ++i) {
            Rgba c = CONTAINER_COLORS[static_cast<int>(Next() * 5) % 5];
            // A level is 2.6 high, so centres lie at 1.3, 3.9 and 6.5. Boxes above the first are
            // turned slightly so the stack looks roughly placed.
            Add(PrimitiveShape::Box, at + Vec3{0, 1.3f + i * 2.6f, 0}, {2.4f, 2.6f, 6.0f}, yaw + (i ? 0.05f : 0), c);
            Add(PrimitiveShape::Box, at + Vec3{0, 2.55f + i * 2.6f, 0}, {2.5f, 0.1f, 6.1f}, yaw, Shade(c, 0.7f), false);
        }
    };
    auto lamp = [&](float h) {
        Add(PrimitiveShape::Cylinder, at + Vec3{0, h * 0.5f, 0}, {0.2f, h, 0.2f}, 0, {0.3f, 0.3f, 0.32f, 1});
        // The head only looks lit, through its emission; no light source is added to the scene.
        Add(PrimitiveShape::Box, at + Vec3{0, h, 0}, {0.5f, 0.25f, 1.2f}, yaw, LAMP_GLOW, false, Shade(LAMP_GLOW, 0.9f));
    };
    auto tree = [&](Rgba leaves, bool pine) {
        float h = 4.0f + Next() * 3.0f;
        Add(PrimitiveShape::Cylinder, at + Vec3{0, h * 0.25f, 0}, {0.4f, h * 0.5f, 0.4f}, 0, {0.35f, 0.24f, 0.15f, 1});
        if (pine) {
            for (int i = 0; i < 3; ++i) {
                // Three tiers, 3.2, 2.3 and 1.4 wide. Each is 0.25h tall and 0.22h above the last,
                // so they overlap by 0.03h and leave no gap.
                float w = (3.2f - i * 0.9f);
                Add(PrimitiveShape::Box, at + Vec3{0, h * (0.35f + i * 0.22f), 0}, {w, h * 0.25f, w}, yaw + i * 0.6f, Shade(leaves, 1.0f + i * 0.12f));
            }
        } else {
            Add(PrimitiveShape::Sphere, at + Vec3{0, h * 0.75f, 0}, {h * 0.7f, h * 0.6f, h * 0.7f}, 0, leaves);
        }
    };
    auto rock = [&](Rgba c) {
        float s = 1.5f + Next() * 3.5f;
        // The centre is lower than half the height, which sinks the bottom 0.125s into the ground
        // and makes the rock look bedded in.
        Add(PrimitiveShape::Sphere, at + Vec3{0, s * 0.15f, 0}, {s, s * 0.55f, s * 1.3f}, yaw, Shade(c, 0.85f + Next() * 0.3f));
    };
    auto drums = [&] {
        for (int i = 0; i < 3; ++i)
            Add(PrimitiveShape::Cylinder, local(i * 0.7f - 0.7f, (i % 2) * 0.5f) + Vec3{0, 0.45f, 0}, {0.6f, 0.9f, 0.6f}, 0,
                i == 1 ? _accentColor : Shade(_accentColor, 0.7f));
    };
    // With an even pick the Scrapyard gives 40% wrecks, 25% tyres, 20% containers, 8% drums and 7%
    // lamps; the other themes read the same way. Moving a threshold also affects the fixed picks
    // that Build passes for Docks and Scrapyard.
    switch (_theme) {
        case SceneryTheme::Scrapyard:
            if (pick < 0.4f) wreck(CONTAINER_COLORS[static_cast<int>(Next() * 5) % 5]);
            else if (pick < 0.65f) tyres();
            else if (pick < 0.85f) container(1 + (Next() < 0.4f));
            else if (pick < 0.93f) drums();
            else lamp(7);
            break;
        case SceneryTheme::Desert:
            if (pick < 0.45f) rock(Shade(_groundColor, 0.8f));
            else if (pick < 0.65f) {  // cactus
                Add(PrimitiveShape::Cylinder, at + Vec3{0, 1.5f, 0}, {0.6f, 3.0f, 0.6f}, 0, {0.3f, 0.5f, 0.25f, 1});
                Add(PrimitiveShape::Cylinder, local(0.6f, 0) + Vec3{0, 1.9f, 0}, {0.4f, 1.4f, 0.4f}, 0, {0.28f, 0.46f, 0.22f, 1});
            } else if (pick < 0.8f) wreck({0.7f, 0.6f, 0.45f, 1});
            else if (pick < 0.92f) tyres();
            else drums();
            break;
        case SceneryTheme::Docks:
            if (pick < 0.55f) container(1 + static_cast<int>(Next() * 3));
            else if (pick < 0.75f) {  // bollards and a coil of rope
                Add(PrimitiveShape::Cylinder, at + Vec3{0, 0.4f, 0}, {0.6f, 0.8f, 0.6f}, 0, {0.15f, 0.15f, 0.17f, 1});
                Add(PrimitiveShape::Cylinder, local(1.2f, 0) + Vec3{0, 0.15f, 0}, {1.0f, 0.3f, 1.0f}, 0, {0.7f, 0.6f, 0.4f, 1});
            } else if (pick < 0.9f) drums();
            else lamp(8);
            break;
        case SceneryTheme::Snow:
            if (pick < 0.45f) tree({0.13f, 0.3f, 0.22f, 1}, true);
            else if (pick < 0.65f) rock({0.92f, 0.94f, 0.98f, 1});  // a snow heap
            else if (pick < 0.85f) wreck(CONTAINER_COLORS[static_cast<int>(Next() * 5) % 5]);
            else lamp(7);
            break;
        case SceneryTheme::Night:
            if (pick < 0.35f) lamp(7);
            else if (pick < 0.6f) wreck(CONTAINER_COLORS[static_cast<int>(Next() * 5) % 5]);
            else if (pick < 0.8f) tree({0.16f, 0.3f, 0.18f, 1}, false);
            else if (pick < 0.9f) drums();
            else tyres();
            break;
    }
}

void SceneryRenderer::Build() {
    _built = true;
    // Kept so that Collect can work out how far the entity has moved since. The pieces themselves
    // are placed from its position alone, along the world axes.
    _builtFrame = GetTransform().LocalToWorld();
    _pieces.clear();
    // The stream restarts here, so a rebuild does not continue from where the last one ended. The
    // multiplier spreads neighbouring seeds far apart.
    _hash = static_cast<uint64_t>(_seed) * 0x2545F4914F6CDD1Dull + 1;
    const Vec3 origin = GetTransform().Position();
    const float hx = _halfSize.x, hz = _halfSize.y;

    // Ground beyond the walls, just under the yard's floor, with darker patches for texture.
    bool water = _theme == SceneryTheme::Docks;
    if (water) {
        // The slabs are 1 m thick, so their tops lie half a metre above their centres: water at
        // -1.1, the pier at -0.05, running 25 m beyond the walls.
        Add(PrimitiveShape::Box, origin + Vec3{0, -1.6f, 0}, {2 * _radius, 1, 2 * _radius}, 0, {0.13f, 0.3f, 0.4f, 1}, false);
        Add(PrimitiveShape::Box, origin + Vec3{0, -0.55f, 0}, {2 * hx + 50, 1, 2 * hz + 50}, 0, _groundColor, false);
        for (int i = 0; i < 40; ++i) {  // piles under the pier's edge
            // The whole part of t is the side and the fraction is the way along it, ten piles to a
            // side. Pile 15 gives t 1.5: side 1, halfway, so the middle of the +x edge.
            float t = i / 40.0f * 4.0f;
            int side = static_cast<int>(t);
            float f = t - side;
            float ex = hx + 25, ez = hz + 25;
            Vec3 p = side == 0 ? Vec3{-ex + 2 * ex * f, 0, -ez} : side == 1 ? Vec3{ex, 0, -ez + 2 * ez * f}
                   : side == 2 ? Vec3{ex - 2 * ex * f, 0, ez} : Vec3{-ex, 0, ez - 2 * ez * f};
            Add(PrimitiveShape::Cylinder, origin + p + Vec3{0, -1.0f, 0}, {0.8f, 2.0f, 0.8f}, 0, {0.3f, 0.22f, 0.15f, 1}, false);
        }
    } else {
        Add(PrimitiveShape::Box, origin + Vec3{0, -0.56f, 0}, {2 * _radius, 1, 2 * _radius}, 0, _groundColor, false);
    }
    float land = water ? std::min(hx, hz) + 24 : _radius * 0.7f;
    for (int i = 0; i < 60; ++i) {
        float a = Next() * 6.2832f, r = std::max(hx, hz) + 4 + Next() * (land - std::max(hx, hz) - 4);
        float s = 4 + Next() * 12;
        // Each patch lies 0.4 mm above the one before, so overlapping patches do not share a plane
        // and flicker. The last one's top is at about -0.021, still under the yard's floor at 0.
        Add(PrimitiveShape::Box, origin + Vec3{std::cos(a) * r, -0.055f + i * 0.0004f, std::sin(a) * r}, {s, 0.02f, s * (0.5f + Next())},
            Next() * 3.14f, Shade(_groundColor, 0.8f + Next() * 0.35f), false);
    }

    // A fence just outside the walls (or kerbs on the pier), in panels.
    float fence = 3.0f;
    for (int side = 0; side < 4; ++side) {
        bool alongX = side % 2 == 0;
        float half = alongX ? hx + fence : hz + fence, off = alongX ? hz + fence : hx + fence;
        float sign = side < 2 ? 1.0f : -1.0f;
        // With _halfSize 35 the line runs from -38 to 38 in steps of 6, which takes 13 panels; the
        // last reaches 40, past the corner, rather than leaving a gap.
        for (float s = -half; s < half; s += 6.0f) {
            Vec3 c = alongX ? Vec3{s + 3, 0, sign * off} : Vec3{sign * off, 0, s + 3};
            Vec3 size = alongX ? Vec3{5.9f, 2.6f, 0.12f} : Vec3{0.12f, 2.6f, 5.9f};
            // Drawn for the pier's kerbs too, though their colour is fixed, so each panel uses up
            // one number in every theme.
            Rgba panel = Shade(_accentColor, 0.75f + 0.35f * Next());
            if (water) Add(PrimitiveShape::Box, origin + c + Vec3{0, 0.2f, 0}, alongX ? Vec3{5.9f, 0.4f, 0.5f} : Vec3{0.5f, 0.4f, 5.9f}, 0, {0.85f, 0.75f, 0.2f, 1});
            else Add(PrimitiveShape::Box, origin + c + Vec3{0, 1.3f, 0}, size, 0, panel);
            // Stands at the panel's start, over the 0.1 m gap left between panels 5.9 long set 6
            // apart.
            Add(PrimitiveShape::Box, origin + c + Vec3{alongX ? -3.0f : 0, 1.4f, alongX ? 0 : -3.0f}, {0.25f, water ? 1.0f : 2.8f, 0.25f}, 0, {0.3f, 0.3f, 0.3f, 1});
        }
    }

    // Props in a band outside the fence, then sparser out to the edge of the land.
    auto scatter = [&](float inner, float outer, int count) {
        for (int i = 0; i < count; ++i) {
            // One prop per equal slice of the turn, shifted by at most 0.7 of a slice, so props
            // spread all the way round without two sharing an angle.
            float t = (i + Next() * 0.7f) / count;
            // walk a rounded rectangle `inner`..`outer` beyond the walls
            float d = inner + Next() * (outer - inner);
            float a = t * 6.2832f;
            float cx = std::cos(a), sz = std::sin(a);
            // Dividing by k pushes the direction out to the edge of a rectangle with half sides hx
            // + d and hz + d. For 35 and d 10, angle 0 gives (45, 0) and 45° gives the corner (45,
            // 45). Sine and cosine are never both zero, so k stays above 0.
            float k = std::max(std::fabs(cx) / (hx + d), std::fabs(sz) / (hz + d));
            Vec3 p{cx / k, 0, sz / k};
            AddProp(origin + p, Next() * 6.2832f, Next());
        }
    };
    scatter(7, 16, 70);
    // The pier ends 25 m beyond the walls, so this band would stand mostly on water.
    if (!water) scatter(18, 45, 40);
    // Big forms at the edge of what the camera shows: buildings, hills or stacked containers.
    for (int i = 0; i < 24; ++i) {
        // These stand on a circle, not a rectangle: for a yard of 35, 90 to 105 m from the centre,
        // or 63 to 78 on the docks.
        float a = i / 24.0f * 6.2832f + Next() * 0.2f, r = std::max(hx, hz) + (water ? 28.0f : 55.0f) + Next() * 15;
        Vec3 p = origin + Vec3{std::cos(a) * r, 0, std::sin(a) * r};
        switch (_theme) {
            case SceneryTheme::Night: {
                float h = 12 + Next() * 20, w = 8 + Next() * 10;
                Rgba c{0.2f + Next() * 0.1f, 0.2f, 0.26f, 1};
                Add(PrimitiveShape::Box, p + Vec3{0, h * 0.5f, 0}, {w, h, w}, a, c);
                // Lit window bands, one per 3.5 m storey, leaving out the top: a 20 m building
                // gets four, at 3.5 to 14 m. They are 0.1 wider than the walls so they show in
                // front of them.
                for (int f = 1; f < static_cast<int>(h / 3.5f); ++f)
                    Add(PrimitiveShape::Box, p + Vec3{0, f * 3.5f, 0}, {w + 0.1f, 0.7f, w + 0.1f}, a, LAMP_GLOW, false,
                        Shade(LAMP_GLOW, Next() < 0.5f ? 0.5f : 0.2f));
                break;
            }
            case SceneryTheme::Docks:
                if (i % 6 == 0) {  // a crane
                    Add(PrimitiveShape::Box, p + Vec3{0, 9, 0}, {1.2f, 18, 1.2f}, a, _accentColor);
                    Add(PrimitiveShape::Box, p + Vec3{0, 18, 0}, {1.0f, 1.0f, 22}, a, _accentColor);
                } else {
                    // A pick of 0.1 is below the Docks' first threshold, so this is a container
                    // stack.
                    AddProp(p, a, 0.1f);
                }
                break;
            case SceneryTheme::Snow:
            case SceneryTheme::Desert: {
                float s = 14 + Next() * 16;
                Rgba c = _theme == SceneryTheme::Snow ? Rgba{0.88f, 0.9f, 0.95f, 1} : Shade(_groundColor, 0.85f);
                // Centred on the ground, so only the upper half shows: s of 20 makes a hill 3.5 m
                // high.
                Add(PrimitiveShape::Sphere, p + Vec3{0, 0, 0}, {s, s * 0.35f, s * 1.4f}, a, c);
                break;
            }
            case SceneryTheme::Scrapyard:
                // Mounds alternate with containers, which 0.7 selects in the Scrapyard.
                if (i % 2) Add(PrimitiveShape::Sphere, p, {14 + Next() * 8, 7 + Next() * 5, 12}, a, Shade(RUST, 0.7f + Next() * 0.3f));
                else AddProp(p, a, 0.7f);
                break;
        }
    }
}

// SetLayout clears _built, so the next call here lays everything out again and replaces what an
// earlier reference showed.
const std::vector<SceneryRenderer::Piece>& SceneryRenderer::Pieces() {
    if (!_built) Build();
    return _pieces;
}

void SceneryRenderer::Collect(RenderContext& context) {
    const auto& pieces = Pieces();
    // Laid out once in world space; a world that moves or turns since (the menu's) carries them along.
    const Mat4 moved = GetTransform().LocalToWorld() * glm::inverse(_builtFrame);
    // An exact comparison is enough: if rounding makes an unmoved entity miss it, the general path
    // still gives the right result at the cost of some matrix products.
    const bool still = moved == Mat4(1.0f);
    const Mat4* view = context.viewProjection;
    // The cull boxes are in the space of the layout, so the move goes into the view matrix once
    // instead of into each box. Without a view nothing is culled.
    const Mat4 cull = view ? (still ? *view : *view * moved) : Mat4(1.0f);
    // Indexed by the shape's enum value, which must stay below 6. Each shape is looked up once per
    // call, not once per piece.
    MeshId ids[6] = {};
    for (const Piece& p : pieces) {
        // `reach` includes the shadow, so a piece outside the view is kept while its shadow could
        // still fall inside.
        if (view && !Camera::IsVisible(cull, p.reach)) continue;
        auto s = static_cast<int>(p.shape);
        if (!ids[s]) ids[s] = context.renderer.PrimitiveMeshId(p.shape);
        MeshInstance m;
        m.mesh = ids[s];
        m.model = still ? p.model : moved * p.model;
        m.color = p.color;
        m.emission = p.emission;
        m.castShadow = p.castShadow && _castShadows && context.shadows;
        context.queue.meshes.push_back(m);
    }
}

}  // namespace Engine
