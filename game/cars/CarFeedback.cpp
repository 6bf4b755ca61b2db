#include "game/cars/CarFeedback.h"

#include "engine/content/ContentLibrary.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"

namespace Game {

using Engine::Rgba;
using Engine::Vec3;

void CarFeedback::OnCarStart() {
    auto tpl = _car._targetAimTemplate.Get();
    if (tpl) {
        Engine::Entity& root = _car.GetEntity();
        Engine::Entity* up = root.FindChild("Group/Body/Up");
        Vec3 position = up ? up->GetTransform().Position() : root.GetTransform().Position();
        Engine::Quat rotation{1, 0, 0, 0};
        Engine::Entity* aim = _car.GetScene().Instantiate(*tpl, &root, position, rotation, true);
        if (aim) {
            Vec3 local = aim->GetTransform().LocalPosition();
            aim->GetTransform().SetLocalPosition({local.x, AIM_HEIGHT, local.z});
            _aim = aim;
        }
    }
}

void CarFeedback::StopSmoke() {}

void CarFeedback::SetEmission(const Rgba& color) { _emission = color; }

void CarFeedback::PlayStartBlink(float total) {
    _car.StopRoutine(_blink);
    SetEmission(Rgba::Black());
    _blink = _car.StartRoutine(Blink(total * 0.25f, 4));
}

void CarFeedback::PlayHitBlink() {
    _car.StopRoutine(_blink);
    SetEmission(Rgba::Black());
    _blink = _car.StartRoutine(Blink(HIT_BLINK_HALF, 2));
}

Engine::Routine CarFeedback::Blink(float halfCycle, int halfCycles) {
    const Rgba black = Rgba::Black();
    const Rgba lit = _car._blinkColor;
    for (int i = 0; i < halfCycles; ++i) {
        const Rgba from = (i % 2 == 0) ? black : lit;
        const Rgba to = (i % 2 == 0) ? lit : black;
        const float start = _car.GetTime().Now();
        for (;;) {
            float k = halfCycle > 0 ? Engine::Math::Clamp01((_car.GetTime().Now() - start) / halfCycle) : 1.0f;
            SetEmission(Engine::Lerp(from, to, k));
            if (k >= 1) break;
            co_await Engine::NextFrame{};
        }
    }
    SetEmission(black);
}

void CarFeedback::UpdateSounds(float enginePitch, bool skidding) {
    _enginePitch = enginePitch;
    _skidding = skidding;
}

void CarFeedback::ShowAim(bool show) {
    if (!_aim) return;
    _car.StopRoutine(_aimRoutine);
    _aimRoutine = _car.StartRoutine(show ? AimShow() : AimHide());
}

Engine::Routine CarFeedback::AimShow() {
    _aimShown = true;
    if (_aim) _aim->SetActive(true);
    auto scaleTo = [this](float from, float to, float time) -> Engine::Routine {
        const float start = _car.GetTime().Now();
        for (;;) {
            float k = Engine::Math::Clamp01((_car.GetTime().Now() - start) / time);
            float s = from + (to - from) * k;
            if (_aim) _aim->GetTransform().SetLocalScale({s, s, s});
            if (k >= 1) co_return;
            co_await Engine::NextFrame{};
        }
    };
    float current = _aim ? _aim->GetTransform().LocalScale().x : 0.0f;
    co_await scaleTo(current, 1.0f, AIM_SHOW_TIME);
    for (;;) {
        co_await scaleTo(1.0f, AIM_PULSE_SCALE, AIM_PULSE_TIME);
        co_await scaleTo(AIM_PULSE_SCALE, 1.0f, AIM_PULSE_TIME);
    }
}

Engine::Routine CarFeedback::AimHide() {
    _aimShown = false;
    float from = _aim ? _aim->GetTransform().LocalScale().x : 0.0f;
    const float start = _car.GetTime().Now();
    for (;;) {
        float k = Engine::Math::Clamp01((_car.GetTime().Now() - start) / AIM_SHOW_TIME);
        float s = from * (1 - k);
        if (_aim) _aim->GetTransform().SetLocalScale({s, s, s});
        if (k >= 1) break;
        co_await Engine::NextFrame{};
    }
    if (_aim) _aim->SetActive(false);
}

void CarFeedback::VibrateHit() {}
void CarFeedback::VibrateDeath() {}

void CarFeedback::OnCrush() {
    auto tpl = _car._deathParticles.Get();
    if (tpl) {
        Engine::Quat none{1, 0, 0, 0};
        _car.GetScene().Instantiate(*tpl, nullptr, _car.GetTransform().Position(), none, true);
    }
}

void CarFeedback::PlayHitSound(const Vec3&, float) {}

}  // namespace Game
