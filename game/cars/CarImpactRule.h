#pragma once
// The tuning of what one car-to-car contact does to a car: nothing below a
// relative speed, a fraction of it in front (the rammer pays little) and a
// smaller push there. Each car's template carries its own ("_frontAngle",
// "_minHitForce", "_frontDamageFactor", "_frontPushFactor" on Car). A ram
// lands once: one damage and one push per pair of cars per contact event (the
// strongest point of the contact; the same pair touching again within
// "_rehitSeconds" is the same event), and a push never leaves the car faster
// across the ground than "_maxPushedSpeed" (a car already faster gains none),
// so stacked pushes cannot fling a car over a wall.
namespace Game {

struct CarImpactRule {
    float frontAngle = 45.0f;         // degrees either side of forward
    float minHitForce = 10.0f;        // units/s of relative speed
    float frontDamageFactor = 0.1f;   // share of the force a front contact costs
    float frontPushFactor = 0.5f;     // share of the force a front contact pushes
    float rehitSeconds = 0.25f;       // s: the same pair touching again this soon is the same ram
    float maxPushedSpeed = 25.0f;     // units/s across the ground a push may leave the car at
};

}  // namespace Game
