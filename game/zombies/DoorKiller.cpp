#include "game/zombies/DoorKiller.h"

#include "engine/content/ContentError.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Layers.h"
#include "game/zombies/Zombie.h"

#include <algorithm>

namespace Game {

void DoorKiller::Visit(Engine::SettingsVisitor& v) {
    v.Field("_openAngle", _openAngle);
    v.Field("_openSpeed", _openSpeed);
    v.Field("_closeAfter", _closeAfter, Engine::FieldDomain::AtLeast(0));
}

namespace {
// "/children/2/children/0": where an entity of a built template stands in its JSON.
std::string JsonPathOf(const Engine::Entity& e, const Engine::Entity& root) {
    std::string path;
    for (const Engine::Entity* at = &e; at != &root && at->Parent(); at = at->Parent()) {
        const auto& siblings = at->Parent()->Children();
        const size_t index = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin());
        path = "/children/" + std::to_string(index) + path;
    }
    return path;
}
}  // namespace

void DoorKiller::CheckTriggerLayers(const std::string& path, Engine::Entity& root, Engine::ContentErrors& errors) {
    for (DoorKiller* door : root.GetComponentsInChildren<DoorKiller>(true)) {
        const Engine::Entity& e = door->GetEntity();
        for (Engine::Collider* c : e.GetComponents<Engine::Collider>()) {
            if (!c->IsTrigger() || !(Zombie::StopMask() & Engine::Layers::Bit(e.Layer()))) continue;
            errors.Add(path, JsonPathOf(e, root) + "/layer",
                       "the door '" + e.Name() + "' has its trigger volume on the layer \"" +
                           Engine::Layers::LayerToName(e.Layer()) +
                           "\", which stops zombies: they never reach it (use \"Ignore Raycast\")");
            break;
        }
    }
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
    float k = Engine::Math::Clamp01(_openSpeed * GetTime().DeltaTime());
    t.SetLocalRotation(glm::normalize(glm::slerp(t.LocalRotation(), target, k)));
}

}  // namespace Game
