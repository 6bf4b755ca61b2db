/*
 * Announces each hazard from Start; a subclass that overrides Inject or Start must call the base
 * version.
 */
#include "game/zombies/Hazard.h"

#include "engine/di/Container.h"
#include "game/zombies/ZombieEvents.h"

namespace Game {

void Hazard::Inject(Engine::Container& c) { _events = c.Resolve<ZombieEvents>(); }

void Hazard::Start() {
    if (_events) _events->HazardStarted.Invoke({std::string(TypeName()), GetEntity()});
}

}  // namespace Game
