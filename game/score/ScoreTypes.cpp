#include "game/score/ScoreTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/score/KillsHandler.h"

namespace Game {

void RegisterScoreTypes(Engine::ComponentRegistry& r) { r.RegisterComponent<KillsHandler>(); }

}  // namespace Game
