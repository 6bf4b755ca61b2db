/*
 * Runs the heal as one routine that Activate starts: it spawns the effect, restores health frame
 * by frame and then raises completion, whether or not a Health was found.
 */
#include "game/items/HealCarItem.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "engine/time/Time.h"
#include "game/cars/Health.h"
#include "game/items/ItemSpawn.h"

namespace Game {

void HealCarItem::Visit(Engine::SettingsVisitor& v) {
    CarItem::Visit(v);
    v.Field("_duration", _duration, Engine::FieldDomain::AtLeast(0));
    v.Field("_healPerSec", _healPerSec, Engine::FieldDomain::AtLeast(0).AtMost(1000000));
    v.Field("_healEffect", _healEffect);
}

void HealCarItem::Awake() { _health = GetEntity().GetComponentInParent<Health>(); }

void HealCarItem::Activate() {
    // Set before the event, so that a listener asking IsActivated already gets true.
    _isActivated = true;
    RaiseActivated();
    StartRoutine(Work());
}

Engine::Routine HealCarItem::Work() {
    if (auto tpl = _healEffect.Get()) ItemSpawn::Spawn(*this, *tpl, &GetEntity());
    const double start = GetTime().NowPrecise();
    // From this frame on, every frame restores its share until the time is up.
    while (GetTime().NowPrecise() - start <= _duration) {
        // Scaling by the frame time makes the total independent of the frame rate: 20 per second
        // over 5 s asks for about 100, give or take a frame.
        if (_health) _health->Restore(_healPerSec * GetTime().DeltaTime());
        co_await Engine::NextFrame{};
    }
    RaiseCompleted();
}

}  // namespace Game
