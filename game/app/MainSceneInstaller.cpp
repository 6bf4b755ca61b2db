/*
 * Hands its own entity to MatchServices::Bind and ignores the returned pointers.
 */
#include "game/app/MainSceneInstaller.h"

#include "game/app/MatchServices.h"

namespace Game {

void MainSceneInstaller::Install(Engine::Container& c) { MatchServices::Bind(GetEntity(), c); }

}  // namespace Game
