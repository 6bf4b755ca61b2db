/*
 * Physics callbacks only write down the time of the last push and Update compares it with the
 * clock, so closing needs neither a timer nor an exit callback.
 */
#include "game/zombies/DoorKiller.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Entity.h"

namespace Game {

void DoorKiller::Visit(Engine::SettingsVisitor& v) {
    v.Field("_openAngle", _openAngle);
    v.Field("_openSpeed", _openSpeed);
    v.Field("_closeAfter", _closeAfter);
}

void DoorKiller::Awake() {
    if (GetEntity().ChildCount() > 0) _door = GetEntity().Child(0);
    else LogError("Door '" + GetEntity().Name() + "' has no leaf (its first child)");
}

void DoorKiller::OnTriggerStay(Engine::Collider& other) {
    if (other.GetEntity().CompareTag("Zombie")) _openTimestamp = GetTime().Now();
}

bool DoorKiller::IsOpening() const { return GetTime().Now() - _openTimestamp <= _closeAfter; }

void DoorKiller::Update() {
    Engine::Entity* door = _door.Get();
    if (!door) return;
    Engine::Quat target = IsOpening() ? Engine::Math::AngleAxis(_openAngle, Engine::Math::UP) : Engine::Quat{1, 0, 0, 0};
    Engine::Transform& t = door->GetTransform();
    // At rate 10 and a frame of 0.02 s, k is 0.2: a leaf 40 degrees off its target turns by 8,
    // then by 6.4. The clamp keeps a frame longer than 0.1 s from overshooting.
    float k = Engine::Math::Clamp01(_openSpeed * GetTime().DeltaTime());
    t.SetLocalRotation(glm::normalize(glm::slerp(t.LocalRotation(), target, k)));
}

}  // namespace Game
