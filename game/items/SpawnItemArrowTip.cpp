/*
 * Projects the parent spawn point to the screen each frame and shows the marker while the point is
 * full and off screen. Update gathers the camera, screen size and fill state, and Place decides
 * visibility and position from those values alone.
 */
#include "game/items/SpawnItemArrowTip.h"

#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "game/cars/ScreenEdgeMarker.h"
#include "game/items/ItemSpawnPoint.h"

namespace Game {

void SpawnItemArrowTip::Awake() {
    _spawnPoint = GetEntity().GetComponentInParent<ItemSpawnPoint>();
    ScreenEdgeTip::Awake();
}

void SpawnItemArrowTip::Update() {
    if (!MatchRunning() || !_spawnPoint) return;
    Engine::Camera* cam = Engine::Camera::Main(GetScene());
    if (!cam) return;
    const float w = static_cast<float>(cam->PixelWidth());
    const float h = static_cast<float>(cam->PixelHeight());
    Place(ScreenEdgeMarker::Project(*cam, _spawnPoint->GetTransform().Position()), w, h, _spawnPoint->IsFull());
}

void SpawnItemArrowTip::Place(Engine::Vec2 projected, float width, float height, bool full) {
    Engine::Vec2 placed;
    const bool off = OffScreen(projected, width, height, placed);
    Show(full && off);
    // A hidden marker keeps its last _screenPosition. The transform is written directly only when
    // PinRect reports false.
    if (!IsShown()) return;
    _screenPosition = placed;
    if (!PinRect()) GetTransform().SetPosition({_screenPosition.x, _screenPosition.y, 0});
}

}  // namespace Game
