#pragma once
// The tuning of what one car-to-car contact does to a car: nothing below a
// relative speed, a fraction of it in front (the rammer pays little) and a
// smaller push there. Each car's template carries its own ("_frontAngle",
// "_minHitForce", "_frontDamageFactor", "_frontPushFactor" on Car).
namespace Game {

struct CarImpactRule {
    float frontAngle = 45.0f;         // degrees either side of forward
    float minHitForce = 10.0f;        // units/s of relative speed
    float frontDamageFactor = 0.1f;   // share of the force a front contact costs
    float frontPushFactor = 0.5f;     // share of the force a front contact pushes
};

}  // namespace Game
