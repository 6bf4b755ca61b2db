#pragma once
// Small value kinds of the physics layer: how a force is applied, whether a
// query sees trigger volumes, which axes a body keeps still, a capsule's axis.
#include "engine/content/FieldCodec.h"

namespace Engine {

/// How AddForce reads its vector.
enum class ForceMode {
    Force,           // N, applied over the step: Δv = F·dt / m
    Acceleration,    // m/s², applied over the step regardless of mass: Δv = a·dt
    Impulse,         // N·s, at once: Δv = J / m
    VelocityChange,  // m/s, at once regardless of mass: Δv = v
};

/// Whether a query reports trigger volumes. The default of every query is Collide.
enum class QueryTriggers { Collide, Ignore };

/// One frozen axis; content lists them ("constraints": ["FreezeRotationX", "FreezeRotationZ"]).
enum class RigidBodyConstraint {
    FreezePositionX,
    FreezePositionY,
    FreezePositionZ,
    FreezeRotationX,
    FreezeRotationY,
    FreezeRotationZ,
};

/// Bit masks of frozen axes, bit i = RigidBodyConstraint i.
namespace Constraints {
inline constexpr unsigned NONE = 0;
inline constexpr unsigned FREEZE_POSITION_X = 1u << 0;
inline constexpr unsigned FREEZE_POSITION_Y = 1u << 1;
inline constexpr unsigned FREEZE_POSITION_Z = 1u << 2;
inline constexpr unsigned FREEZE_ROTATION_X = 1u << 3;
inline constexpr unsigned FREEZE_ROTATION_Y = 1u << 4;
inline constexpr unsigned FREEZE_ROTATION_Z = 1u << 5;
inline constexpr unsigned FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z;
inline constexpr unsigned FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z;
}  // namespace Constraints

/// The local axis a capsule's length runs along.
enum class CapsuleDirection { X, Y, Z };

}  // namespace Engine

WY_ENUM(Engine::ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange")
WY_ENUM(Engine::QueryTriggers, "Collide", "Ignore")
WY_ENUM(Engine::RigidBodyConstraint, "FreezePositionX", "FreezePositionY", "FreezePositionZ", "FreezeRotationX",
        "FreezeRotationY", "FreezeRotationZ")
WY_ENUM(Engine::CapsuleDirection, "X", "Y", "Z")
