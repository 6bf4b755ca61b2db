#include "game/skins/MeshPaint.h"

#include "engine/scene/Entity.h"

namespace Game {

namespace {
Engine::Component* RendererOf(const Engine::Entity& e) {
    for (auto& c : e.Components())
        if (c->TypeName() == "MeshRenderer" && !c->IsDestroying()) return c.get();
    return nullptr;
}
void Collect(Engine::Entity& e, bool includeInactive, std::vector<Engine::Entity*>& out) {
    if (!includeInactive && !e.ActiveSelf()) return;
    if (RendererOf(e)) out.push_back(&e);
    for (Engine::Entity* c : e.Children()) Collect(*c, includeInactive, out);
}
}  // namespace

std::vector<Engine::Entity*> MeshPaint::RendererEntities(Engine::Entity& root, bool includeInactive) {
    std::vector<Engine::Entity*> out;
    Collect(root, includeInactive, out);
    return out;
}

void MeshPaint::SetColorInTree(Engine::Entity& root, std::string_view name, const Engine::Rgba& color) {
    for (Engine::Entity* e : RendererEntities(root)) SetColor(*e, name, color);
}

void MeshPaint::SetColor(Engine::Entity&, std::string_view, const Engine::Rgba&) {}

bool MeshPaint::GetColor(const Engine::Entity&, std::string_view, Engine::Rgba&) { return false; }

void MeshPaint::SetShadowsInTree(Engine::Entity&, bool) {}

void MeshPaint::CopyRenderer(const Engine::Entity&, Engine::Entity&) {}

}  // namespace Game
