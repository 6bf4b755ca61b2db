/*
 * Project turns a world point into screen pixels, and Place tests that point against the screen
 * and clamps it into the band when it is off.
 */
#include "game/cars/ScreenEdgeMarker.h"

#include "engine/render/Camera.h"
#include "libs/extensions/CollisionDetection.h"

namespace Game {

Engine::Vec2 ScreenEdgeMarker::Project(const Engine::Camera& camera, const Engine::Vec3& world) {
    const Engine::Vec3 p = camera.WorldToScreen(world);
    if (p.z >= 0) return {p.x, p.y};
    // Behind the camera the projection mirrors: keep the marker on the point's side, at the bottom.
    return {float(camera.PixelWidth()) - p.x, float(camera.PixelHeight()) * 2};
}

bool ScreenEdgeMarker::Place(Engine::Vec2 projected, float radius, float offsetMult, float width, float height,
                             Engine::Vec2& placed) {
    const bool onScreen = Velmor::Extensions::CollisionDetection::TestCircleRectangle(
        projected, radius, Engine::Vec2{width * 0.5f, height * 0.5f}, width, height, 0.0f);
    if (onScreen) return false;
    // On a 1000 x 500 screen with offsetMult 0.2 the band spans x 200 to 800 and y 100 to 400, so
    // (1200, 250) lands at (800, 250).
    placed = {Engine::Math::Clamp(projected.x, offsetMult * width, width - offsetMult * width),
              Engine::Math::Clamp(projected.y, offsetMult * height, height - offsetMult * height)};
    return true;
}

}  // namespace Game
