#pragma once
// One call shakes the view with this entity's own shake settings (on each car
// and each zombie). On a car it shakes by itself whenever the player's car is
// rammed hard. Shakes overlap when started in quick succession.
#include "engine/events/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class CameraShake;
}

namespace Game {

class CameraEvents;

class ShakeCameraFX : public Engine::Component {
    WY_COMPONENT(ShakeCameraFX)

public:
    void Shake();
    int ShakeCount() const { return _shakeCount; }

    float Magnitude() const { return _magnitude; }
    float Roughness() const { return _roughness; }
    float FadeInTime() const { return _fadeInTime; }
    float FadeOutTime() const { return _fadeOutTime; }
    const Engine::Vec3& PosInfluence() const { return _posInfluence; }
    const Engine::Vec3& RotInfluence() const { return _rotInfluence; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnDestroy() override;

private:
    float _magnitude = 1;
    float _roughness = 0.7f;
    float _fadeInTime = 0.2f;   // s
    float _fadeOutTime = 0.2f;  // s
    Engine::Vec3 _posInfluence{8, 8, 8};
    Engine::Vec3 _rotInfluence{8, 8, 8};
    Engine::CameraShake* _shaker = nullptr;
    CameraEvents* _events = nullptr;  // every shake: CameraEvents::Shaken
    int _shakeCount = 0;
    Engine::Subscription _rammedSub;
};

}  // namespace Game
