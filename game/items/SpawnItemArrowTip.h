#pragma once
// A screen-overlay marker of a spawn point: while a match runs and the point
// holds a crate but lies off screen, the marker shows, held inside a band of
// the screen edges on the point's side.
#include "game/cars/ScreenEdgeTip.h"

namespace Game {

class ItemSpawnPoint;

class SpawnItemArrowTip : public ScreenEdgeTip {
    WY_COMPONENT(SpawnItemArrowTip)

public:
    /// Places the marker for a spawn point at `projected` on a screen of the given size (px).
    void Place(Engine::Vec2 projected, float width, float height, bool full);

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<ItemSpawnPoint> _spawnPoint;
};

}  // namespace Game
