#pragma once
// A door that swings open while zombies push against it: its trigger volume
// notes every physics step a collider tagged "Zombie" stays inside; the leaf
// (the pivot's first child) turns towards _openAngle about the vertical axis
// while the last push is at most _closeAfter seconds old, else back to rest.
// Its trigger volume sits on a layer zombies walk through, as every trigger
// volume does (Zombie::CheckTriggerLayers).
#include "engine/scene/Component.h"

namespace Game {

class DoorKiller : public Engine::Component {
    WY_COMPONENT(DoorKiller)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnTriggerStay(Engine::Collider& other) override;

    bool IsOpening() const;
    Engine::Entity* Door() const { return _door.Get(); }

private:
    float _openAngle = -40;  // degrees about the vertical axis
    float _openSpeed = 10;   // 1/s, interpolation rate
    float _closeAfter = 1;   // s after the last push
    Engine::Ref<Engine::Entity> _door;
    float _openTimestamp = -10;  // s, last time a zombie stood in the volume
};

}  // namespace Game
