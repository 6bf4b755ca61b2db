/*
 * Tells the component registry about the kill counter, the score controller and the match timer,
 * and keeps no state itself.
 */
#include "game/score/ScoreTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/score/GameTimer.h"
#include "game/score/KillsHandler.h"
#include "game/score/ScoreController.h"

namespace Game {

void RegisterScoreTypes(Engine::ComponentRegistry& r) {
    r.RegisterComponent<KillsHandler>();
    r.RegisterComponent<ScoreController>();
    r.RegisterComponent<GameTimer>();
}

}  // namespace Game
