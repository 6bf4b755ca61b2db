#include "game/match/MatchTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/match/CarsHolder.h"

namespace Game {

void RegisterMatchTypes(Engine::ComponentRegistry& r) { r.RegisterComponent<CarsHolder>(); }

}  // namespace Game
