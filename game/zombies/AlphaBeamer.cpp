/*
 * Fades a sprite's alpha back and forth with one endless tween that lives from OnEnable to
 * OnDisable. Without a sprite or a tween system it does nothing.
 */
#include "game/zombies/AlphaBeamer.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Entity.h"
#include "engine/tween/TweenSystem.h"

namespace Game {

void AlphaBeamer::Visit(Engine::SettingsVisitor& v) {
    v.Field("_minAlpha", _minAlpha);
    v.Field("_frequency", _frequency);
}

void AlphaBeamer::Inject(Engine::Container& c) {
    // The base resolves the ZombieEvents that Hazard::Start reports to; without this call the
    // hazard would not be announced.
    Hazard::Inject(c);
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void AlphaBeamer::OnEnable() {
    auto* sprite = GetComponent<Engine::SpriteRenderer>();
    Engine::TweenSystem* tweens = _tweens.Get();
    if (!sprite || !tweens) return;
    Engine::Ref<Engine::SpriteRenderer> ref = sprite;
    tweens->To<float>([ref] { return ref ? ref->Color().a : 0.0f; },
                      [ref](const float& a) {
                          if (!ref) return;
                          // Reads the colour afresh on each step and replaces only alpha, so red,
                          // green and blue changes made elsewhere survive.
                          Engine::Rgba c = ref->Color();
                          c.a = a;
                          ref->SetColor(c);
                      },
                      _minAlpha, _frequency)
        .SetLoops(Engine::Tween::INFINITE_LOOPS, Engine::LoopType::Yoyo)
        .SetTarget(this);
}

void AlphaBeamer::OnDisable() {
    // An endless tween never finishes by itself, so it must be killed here.
    if (Engine::TweenSystem* tweens = _tweens.Get()) tweens->KillByTarget(this);
}

}  // namespace Game
