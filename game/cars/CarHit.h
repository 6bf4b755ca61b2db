#pragma once
// What the car's damage rule made of one hit, and the hit as CarEvents::Hit
// reports it.
namespace Game {

class Car;

struct DamageResult {
    float healthReduce = 0;  // health taken (0 when blocked or too soft)
    bool blocked = false;    // spawn protection or shield held it off
    bool killed = false;     // the hit took the car's last health
};

struct CarHit {
    Car& car;            // the car hit
    Car* damager;        // the car that hit it (none for hazards)
    float healthReduce;  // health taken (0 when blocked or too soft)
    bool blocked;        // spawn protection or shield held it off
    bool killed;         // the hit took the car's last health
};

}  // namespace Game
