#pragma once
// The player's steering: the primary pointer's position left or right of the
// screen's centre (a finger on a phone, the mouse on a desktop) sets the
// car's HorizontalInput; during a match the car always drives. On a desktop,
// while no pointer is held, the arrow keys and A/D steer -1/+1.
#include "engine/scene/Component.h"

namespace Engine {
class Input;
}

namespace Game {

class Car;
class GameController;

class PlayerInput : public Engine::Component {
    WY_COMPONENT(PlayerInput)

public:
    /// What the input devices said this frame.
    struct Sample {
        float pointerX = 0;        // px from the left edge
        float screenWidth = 0;     // px
        bool pointerDown = false;  // went down this frame
        bool pointerHeld = false;
        bool pointerUp = false;    // went up this frame
        int keySteer = 0;          // -1, 0, +1 from the arrow keys and A/D
    };

    /// Steering for a pointer at x on a screen `width` pixels wide.
    float CalculateDelta(float x, float width) const;
    /// One frame of input (Update reads the devices and calls it).
    void Apply(const Sample& sample);

    void SetUseOnlyFrontierValues(bool on) { _useOnlyFrontierValues = on; }
    void SetSensitivity(float s) { _sensitivity = s; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Update() override;

private:
    static constexpr bool _isCenterOnTap = false;   // the centre is the screen's, not the press position
    static constexpr float _deadZonePercent = 0.0f;  // |steering| not above it becomes 0

    bool _useOnlyFrontierValues = false;
    float _sensitivity = 0.7f;  // gain 1 / (1 - sensitivity)
    Engine::Ref<GameController> _gameController;
    Engine::Ref<Car> _car;
    Engine::Input* _input = nullptr;  // the frame's pointer and keys (none headless)
    float _startTapPoint = 0;  // px
};

}  // namespace Game
