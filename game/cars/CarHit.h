#pragma once
// One hit taken by a car, as the class-wide Car::Hit event reports it.
namespace Game {

class Car;

struct CarHit {
    Car& car;            // the car hit
    Car* damager;        // the car that hit it (none for hazards)
    float healthReduce;  // health taken (0 when blocked or too soft)
    bool blocked;        // spawn protection or shield held it off
};

}  // namespace Game
