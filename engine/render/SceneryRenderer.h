#pragma once
// The world around a walled yard: ground running out to `_radius`, a band of
// scenery just outside the walls and more scattered farther out, in one of a
// few themes, all primitive shapes of few triangles. Purely visual (no
// colliders) and laid out from `_seed` by its own hash, never the game's
// random generator, so it changes nothing a match does. In content:
//   {"type": "SceneryRenderer", "_theme": "Scrapyard", "_halfSize": [35, 35],
//    "_radius": 260, "_seed": 1, "_groundColor": "#5E5446", "_accentColor": "#A0522D"}
#include "engine/render/Bounds.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RendererComponent.h"

#include <vector>

namespace Engine {

enum class SceneryTheme { Scrapyard, Desert, Docks, Snow, Night };

class SceneryRenderer : public RendererComponent {
    WY_COMPONENT(SceneryRenderer)
public:
    void Visit(SettingsVisitor& v) override;
    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;

    void SetLayout(SceneryTheme theme, Vec2 halfSize, float radius, int seed) {
        _theme = theme, _halfSize = halfSize, _radius = radius, _seed = seed, _built = false;
    }

    /// The pieces as laid out (world space), for tests and tools.
    struct Piece {
        PrimitiveShape shape;
        Mat4 model;
        Rgba color;
        Rgba emission{0, 0, 0, 1};
        bool castShadow = true;
        Bounds reach;  // world box of the piece and the shadow it throws: off the view, it is not drawn
    };
    const std::vector<Piece>& Pieces();

private:
    void Build();
    void Add(PrimitiveShape shape, Vec3 center, Vec3 size, float yaw, Rgba color, bool shadow = true,
             Rgba emission = {0, 0, 0, 1});
    void AddProp(Vec3 at, float yaw, float pick);

    SceneryTheme _theme = SceneryTheme::Scrapyard;
    Vec2 _halfSize{35, 35};  // the yard inside the walls, metres
    float _radius = 260.0f;  // how far the ground runs
    int _seed = 1;
    Rgba _groundColor{0.37f, 0.33f, 0.27f, 1};
    Rgba _accentColor{0.63f, 0.32f, 0.18f, 1};

    std::vector<Piece> _pieces;
    bool _built = false;
    Mat4 _builtFrame{1.0f};  // the entity's frame the pieces were laid out in (they follow it when it moves)
    uint64_t _hash = 0;
    float Next();  // 0..1 from the layout hash
};

}  // namespace Engine

WY_ENUM(Engine::SceneryTheme, "Scrapyard", "Desert", "Docks", "Snow", "Night")
