#include "game/app/MatchServices.h"

#include "engine/di/Container.h"
#include "game/camera/CameraEvents.h"
#include "game/cars/CarEvents.h"
#include "game/items/ItemEvents.h"
#include "game/zombies/ZombieEvents.h"

#include <memory>

namespace Game {

void MatchServices::BindEvents(Engine::Container& c) {
    c.BindShared(std::make_shared<CarEvents>());
    c.BindShared(std::make_shared<ItemEvents>());
    c.BindShared(std::make_shared<ZombieEvents>());
    c.BindShared(std::make_shared<CameraEvents>());
}

}  // namespace Game
