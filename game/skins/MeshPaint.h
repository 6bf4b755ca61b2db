#pragma once
// Small helpers over the mesh renderers of a tree: the one place the skins
// and cars touch material colours and shadows.
#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace Engine {
class Entity;
}

namespace Game {

class MeshPaint {
public:
    /// Entities (root first, depth first) that carry a mesh renderer.
    static std::vector<Engine::Entity*> RendererEntities(Engine::Entity& root, bool includeInactive = true);
    static void SetColorInTree(Engine::Entity& root, std::string_view name, const Engine::Rgba& color);
    static void SetColor(Engine::Entity& entity, std::string_view name, const Engine::Rgba& color);
    static bool GetColor(const Engine::Entity& entity, std::string_view name, Engine::Rgba& out);
    static void SetShadowsInTree(Engine::Entity& root, bool castShadows);
    /// Gives `to` a mesh renderer like the one of `from` (same mesh and material).
    static void CopyRenderer(const Engine::Entity& from, Engine::Entity& to);
};

}  // namespace Game
