/*
 * Hands the registry two component types, the roster of cars and the trailer hitcher, and keeps no
 * state.
 */
#include "game/match/MatchTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/match/CarsHolder.h"
#include "game/match/TrailerHitcher.h"

namespace Game {

void RegisterMatchTypes(Engine::ComponentRegistry& r) {
    r.RegisterComponent<CarsHolder>();
    r.RegisterComponent<TrailerHitcher>();
}

}  // namespace Game
