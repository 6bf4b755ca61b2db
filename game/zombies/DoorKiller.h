#pragma once
// A door that swings open while zombies push against it: its trigger volume
// notes every physics step a collider tagged "Zombie" stays inside; the leaf
// (the pivot's first child) turns towards _openAngle about the vertical axis
// while the last push is at most _closeAfter seconds old, else back to rest.
// The trigger volume must sit on a layer zombies walk through (not one that
// stops them, such as "Default"), or no zombie ever reaches the leaf.
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
struct ContentErrors;
}

namespace Game {

class DoorKiller : public Engine::Component {
    WY_COMPONENT(DoorKiller)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnTriggerStay(Engine::Collider& other) override;

    bool IsOpening() const;
    /// The content check's rule: every door's trigger volume in a template is on a layer that lets zombies in.
    static void CheckTriggerLayers(const std::string& path, Engine::Entity& root, Engine::ContentErrors& errors);
    Engine::Entity* Door() const { return _door.Get(); }

private:
    float _openAngle = -40;  // degrees about the vertical axis
    float _openSpeed = 10;   // 1/s, interpolation rate
    float _closeAfter = 1;   // s after the last push
    Engine::Ref<Engine::Entity> _door;
    float _openTimestamp = -10;  // s, last time a zombie stood in the volume
};

}  // namespace Game
