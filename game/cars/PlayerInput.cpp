/*
 * Turns the pointer and keys into the car's steering and throttle, once a frame. Update gathers
 * the devices into a Sample and hands it to Apply, which alone writes to the car, so Apply can
 * also be driven with a made-up Sample. CalculateDelta does the pointer's arithmetic and changes
 * nothing.
 */
#include "game/cars/PlayerInput.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "game/cars/Car.h"
#include "game/flow/GameController.h"

#include <cmath>

namespace Game {

void PlayerInput::Visit(Engine::SettingsVisitor& v) {
    v.Field("_useOnlyFrontierValues", _useOnlyFrontierValues, Engine::FIELD_DEBUG);
    v.Range("_sensitivity", _sensitivity, 0.0f, 0.99f, Engine::FIELD_DEBUG);
}

void PlayerInput::Inject(Engine::Container& c) {
    _gameController = c.Resolve<GameController>();
    _input = c.Resolve<Engine::Input>();
}

void PlayerInput::Awake() {
    _car = GetEntity().GetComponentInParent<Car>();
    if (!_car) LogError("PlayerInput on '" + GetEntity().Name() + "' has no Car on its entity or a parent");
}

float PlayerInput::CalculateDelta(float x, float width) const {
    if (width <= 0) return 0;
    float half = 0.5f * width;
    float d = (x - half) / half;
    if (std::fabs(d) <= _deadZonePercent) d = 0;
    // A sensitivity of 1 or more would divide by zero: treat it as the highest gain.
    float span = 1.0f - _sensitivity;
    // At sensitivity 0.7 the span is 0.3: on a screen 1000 px wide, x = 600 gives d = 0.2 and
    // steering of about 0.67, while from about x = 650 on it is full lock.
    d = span > 1e-4f ? Engine::Math::Clamp(d / span, -1, 1) : (d > 0 ? 1.0f : (d < 0 ? -1.0f : 0.0f));
    if (_useOnlyFrontierValues) d = d > 0 ? 1.0f : (d < 0 ? -1.0f : 0.0f);
    return d;
}

void PlayerInput::Apply(const Sample& s) {
    Car* car = _car.Get();
    if (!car) return;
    bool running = _gameController && _gameController->IsGameStarted();
    // Both inputs are zeroed, not left alone, or the car would keep the last values it was given.
    if (!running || car->IsDead()) {
        car->SetHorizontalInput(0);
        car->VerticalInput = 0;
        return;
    }
    if (s.pointerDown) _startTapPoint = s.pointerX;
    if (s.pointerHeld) car->SetHorizontalInput(CalculateDelta(s.pointerX, s.screenWidth));
    else car->SetHorizontalInput(float(s.keySteer));
    // Comes after the branch above so that a release wins over both pointer and keys for that
    // frame.
    if (s.pointerUp) car->SetHorizontalInput(0);
    car->VerticalInput = 1;
}

void PlayerInput::Update() {
    Sample s;
    // Without an input device the sample keeps its zeros, so a running match still drives the car
    // straight ahead.
    if (Engine::Input* in = _input) {
        s.pointerX = in->PointerPosition().x;
        s.screenWidth = float(in->ScreenWidth());
        s.pointerDown = in->PointerDown();
        s.pointerHeld = in->PointerHeld();
        s.pointerUp = in->PointerUp();
        bool left = in->KeyHeld(Engine::Key::Left) || in->KeyHeld(Engine::Key::A);
        bool right = in->KeyHeld(Engine::Key::Right) || in->KeyHeld(Engine::Key::D);
        // Left and right held together cancel to 0.
        s.keySteer = (right ? 1 : 0) - (left ? 1 : 0);
    }
    Apply(s);
}

}  // namespace Game
