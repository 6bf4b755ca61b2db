/*
 * Applies colours and shadow flags to the mesh renderers of an entity or a whole tree. The colour
 * calls for a tree first gather the entities that have a renderer, then paint them one by one.
 */
#include "game/skins/MeshPaint.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Entity.h"

namespace Game {

namespace {
void Collect(Engine::Entity& e, bool includeInactive, std::vector<Engine::Entity*>& out) {
    // An inactive entity cuts off its whole branch, including children that are active themselves.
    // The root is tested too, so an inactive root gives an empty list.
    if (!includeInactive && !e.ActiveSelf()) return;
    // An entity is listed once however many renderers it has; SetColor then goes through all of
    // them.
    if (e.GetComponent<Engine::MeshRenderer>()) out.push_back(&e);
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

void MeshPaint::SetColor(Engine::Entity& entity, std::string_view name, const Engine::Rgba& color) {
    for (Engine::MeshRenderer* r : entity.GetComponents<Engine::MeshRenderer>()) r->SetColor(name, color);
}

bool MeshPaint::GetColor(const Engine::Entity& entity, std::string_view name, Engine::Rgba& out) {
    auto* r = entity.GetComponent<Engine::MeshRenderer>();
    // Asks only the renderer GetComponent returns, and leaves out untouched when it is missing or
    // its material lacks the colour.
    if (!r || !r->GetMaterial().HasColor(name)) return false;
    out = r->GetColor(name);
    return true;
}

void MeshPaint::SetShadowsInTree(Engine::Entity& root, bool castShadows) {
    // Passing true takes in inactive children, so they have the right setting when they are
    // switched on later.
    for (Engine::MeshRenderer* r : root.GetComponentsInChildren<Engine::MeshRenderer>(true)) r->SetCastShadows(castShadows);
}

void MeshPaint::CopyRenderer(const Engine::Entity& from, Engine::Entity& to) {
    auto* source = from.GetComponent<Engine::MeshRenderer>();
    if (!source) return;
    auto& copy = to.AddComponent<Engine::MeshRenderer>();
    copy.SetShape(source->Shape());
    copy.SetSize(source->Size());
    copy.SetOffset(source->Offset());
    copy.GetMaterial() = source->GetMaterial();
    copy.SetCastShadows(source->CastShadows());
}

}  // namespace Game
