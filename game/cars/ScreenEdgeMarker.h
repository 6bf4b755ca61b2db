#pragma once
// Where an off-screen marker goes: a point is on screen while a circle about
// its projection overlaps the screen; off screen, the marker is held inside a
// band of the screen's edges on the point's side.
#include "engine/math/Math.h"

namespace Engine {
class Camera;
}

namespace Game {

class ScreenEdgeMarker {
public:
    /// The projection of `world` in screen px (y down); one behind the camera is mirrored to the bottom edge.
    static Engine::Vec2 Project(const Engine::Camera& camera, const Engine::Vec3& world);
    /// True when `projected` (px) is off a screen of the given size; `placed` is then the clamped point.
    static bool Place(Engine::Vec2 projected, float radius, float offsetMult, float width, float height,
                      Engine::Vec2& placed);
};

}  // namespace Game
