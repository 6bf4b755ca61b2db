/*
 * Carries out what a component asks of its surroundings by passing it on, through its entity, to
 * the scene, the routine scheduler or the log. It also hands out the small process-wide numbers
 * that stand for component kinds and types.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Engine {

Component::~Component() = default;

int NewComponentKind() {
    // Counts from 0, so no kind equals the -1 of an untracked component.
    static int next = 0;
    return next++;
}

int ComponentTypes::IndexOf(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, int> indices;
    std::lock_guard lock(mutex);
    // The size is read before the insertion, so the first type gets 0 and the next 1; a known type
    // keeps its index.
    return indices.try_emplace(std::type_index(type), int(indices.size())).first->second;
}

Transform& Component::GetTransform() const { return _entity->GetTransform(); }
Scene& Component::GetScene() const { return _entity->GetScene(); }
const Time& Component::GetTime() const { return _entity->GetScene().GetTime(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already changed when the scene hears of it. Without a live entity only the flag
    // changes.
    if (_entity && _entity->IsLive()) GetScene().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _entity && _entity->IsLive() && !IsDestroying() && _entity->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_entity || IsDestroying() || !_entity->ActiveInHierarchy()) {
        LogWarning("cannot start a routine while inactive");
        // An empty handle reads as not running.
        return {};
    }
    return GetScene().Routines().Start(this, Life(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    GetScene().Routines().Stop(handle);
    handle.Reset();
}

void Component::StopAllRoutines() { GetScene().Routines().StopAll(this); }

void Component::Destroy() { GetScene().Destroy(*this); }

void Component::LogInfo(std::string_view message) const { Log::Info(TypeName(), message); }
void Component::LogWarning(std::string_view message) const { Log::Warning(TypeName(), message); }
void Component::LogError(std::string_view message) const { Log::Error(TypeName(), message); }

}  // namespace Engine
