#pragma once
// What a virtual camera computes each frame, stage by stage. Stages place the
// raw pose; noise adds corrections on top, so extensions can tell the two apart.
#include "engine/math/Math.h"

namespace Engine {

/// The stages of a virtual camera's frame, in order. Extensions are called after each.
enum class CameraStage { Body, Aim, Noise, Finalize };

struct CameraState {
    Vec3 rawPosition{0, 0, 0};                // world units
    Quat rawOrientation{1, 0, 0, 0};
    Vec3 positionCorrection{0, 0, 0};         // world units, added by noise
    Quat orientationCorrection{1, 0, 0, 0};   // applied after the raw orientation
    float orthographicSize = 10;              // world units, half the visible height

    Vec3 FinalPosition() const { return rawPosition + positionCorrection; }
    Quat FinalOrientation() const { return rawOrientation * orientationCorrection; }
};

}  // namespace Engine
