#pragma once
// The zombies' and the props' events of one match, one list for all of them
// (coins, vibration, the trace). The match binds one in its container; each
// zombie and prop resolves it in Inject.
#include "engine/events/Event.h"
#include "game/zombies/HazardMet.h"
#include "game/zombies/Splash.h"
#include "game/zombies/ZombieDeath.h"

namespace Game {

class Crushable;

class ZombieEvents {
public:
    /// Every zombie's death, after its own Died.
    Engine::Event<Engine::Entity&> ZombieDied;
    /// The same death with what caused it.
    Engine::Event<const ZombieDeath&> ZombieKilled;
    /// Any prop crushed.
    Engine::Event<Crushable&> Crushed;
    /// An arena's hazard or decoration coming into play.
    Engine::Event<const HazardMet&> HazardStarted;
    /// A car, zombie or prop falling into water.
    Engine::Event<const Splash&> Splashed;

    /// Zombies take turns at their costlier checks in the order the match makes them;
    /// counted here so that every match (and a replay of it) hands out the same turns.
    unsigned TakeTurn() { return _nextTurn++; }

private:
    unsigned _nextTurn = 0;
};

}  // namespace Game
