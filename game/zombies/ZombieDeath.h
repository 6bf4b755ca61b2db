#pragma once
// What a zombie's death reports to the whole game (coins, the trace).
#include "engine/math/Math.h"

namespace Engine {
class Entity;
}

namespace Game {

class Car;
class Zombie;

struct ZombieDeath {
    Zombie& zombie;
    Engine::Entity& entity;
    Engine::Vec3 position;        // world, where it died
    Engine::Vec3 impactVelocity;  // m/s of what hit it (zero when it lost the ground)
    int killerLayer;              // layer of the collider that killed it; -1 when it lost the ground
    Car* killer = nullptr;        // the car whose body, item or trailer hit it; none for debris and falls
};

}  // namespace Game
