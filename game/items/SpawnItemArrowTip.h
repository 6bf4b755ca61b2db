#pragma once
// A screen-overlay marker of a spawn point: while a match runs and the point
// holds a crate but lies off screen, the marker shows, held inside a band of
// the screen edges on the point's side.
#include "engine/math/Math.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Engine {
class UIImage;
}

namespace Game {

class GameController;
class ItemSpawnPoint;

class SpawnItemArrowTip : public Engine::Component {
    WY_COMPONENT(SpawnItemArrowTip)

public:
    bool IsShown() const;
    /// Where the marker was last placed, screen pixels (x right, y down).
    const Engine::Vec2& ScreenPosition() const { return _screenPosition; }
    /// Places the marker for a spawn point at `projected` on a screen of the given size (px).
    void Place(Engine::Vec2 projected, float width, float height, bool full);

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(bool on);

    float _radius = 5;         // px about the point's screen position
    float _offsetMult = 0.2f;  // margin from the edges, of the screen size

    Engine::Ref<GameController> _gameController;
    Engine::Ref<Engine::UIImage> _image;
    Engine::Ref<ItemSpawnPoint> _spawnPoint;
    Engine::Vec2 _center{0, 0};
    Engine::Vec2 _screenPosition{0, 0};
    Engine::Subscription _stoppedSub;
};

}  // namespace Game
