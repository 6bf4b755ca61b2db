/*
 * Swaps in a random pick from the configured list, once, on the set entity's renderer or its own;
 * with no renderer there, or an empty list, the look stays as it was.
 */
#include "game/zombies/RandomMaterialSetter.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/Entity.h"
#include "libs/extensions/RandomExtensions.h"

namespace Game {

void RandomMaterialSetter::Visit(Engine::SettingsVisitor& v) {
    v.Field("_renderer", _renderer);
    v.Field("_materials", _materials);
}

void RandomMaterialSetter::Awake() {
    Engine::Entity* target = _renderer ? _renderer.Get() : &GetEntity();
    Engine::RendererComponent* r = target->GetComponent<Engine::RendererComponent>();
    if (!r || _materials.empty()) return;
    r->GetMaterial() = Velmor::Extensions::RandomExtensions::RandomElement(_materials);
}

}  // namespace Game
