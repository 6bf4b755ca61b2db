/*
 * Turns what one car reports through its events into sound, light, particles and vibration. The
 * constructor takes the collaborators from the container and subscribes to the car; from then on
 * control arrives through those handlers, and the gradual effects run as routines started on the
 * car itself. Blinking and the aim marker each keep one routine handle, stopped before a new
 * routine starts, so two never write the same colour or scale. The car's per-frame Drove event
 * keeps the loops and the low-health effects current, while Hurt has to come before Rammed,
 * because the sparks are sized by the damage stored there.
 */
#include "game/cars/CarFeedback.h"

#include "engine/di/Container.h"
#include "game/services/VibrationManager.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/content/ContentLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"
#include "game/cars/CarHit.h"
#include "game/cars/EffectEvents.h"
#include "game/cars/Health.h"
#include "game/flow/GameController.h"

#include <algorithm>

namespace Game {

using Engine::Rgba;
using Engine::Vec3;

namespace {

Engine::ParticleSystem* SmokeOf(Engine::Entity* smoke) {
    return smoke ? smoke->GetComponent<Engine::ParticleSystem>() : nullptr;
}

}  // namespace

CarFeedback::CarFeedback(Car& car, Engine::Container& c)
    : _car(car),
      _audio(c.Resolve<Engine::AudioMiddleware>()),
      _vibration(c.Resolve<VibrationManager>()),
      _effects(c.Resolve<EffectEvents>()) {
    // A blinking part without a mesh renderer is skipped. The emission keyword is switched on once
    // here, since SetEmission later changes only the colour.
    for (const auto& part : _car.BlinkingParts()) {
        Engine::Entity* e = part.Get();
        auto* r = e ? e->GetComponent<Engine::MeshRenderer>() : nullptr;
        if (!r) continue;
        r->EnableKeyword(Engine::Material::EMISSION_KEYWORD);
        _blinkRenderers.emplace_back(r);
    }
    // The handlers capture this object, so they must not run after it is gone; _subs holds their
    // subscriptions.
    _subs.push_back(_car.Started.Subscribe([this] { OnStarted(); }));
    // A re-enabled car starts without smoke or fire. If its health is still low, the next Drove
    // brings them back through UpdateDamageLook.
    _subs.push_back(_car.Enabled.Subscribe([this] {
        if (auto* smoke = SmokeOf(_car.Smoke())) smoke->Stop(true);
        ClearDamageLook();
    }));
    _subs.push_back(_car.Removed.Subscribe([this] { OnRemoved(); }));
    _subs.push_back(_car.Drove.Subscribe([this](float pitch, bool skidding) {
        UpdateSounds(pitch, skidding);
        UpdateDamageLook();
    }));
    _subs.push_back(_car.Damaged.Subscribe([this](float) { UpdateDamageLook(); }));
    _subs.push_back(_car.Targeted.Subscribe([this](bool shown) { ShowAim(shown); }));
    _subs.push_back(_car.Hurt.Subscribe([this](const CarHit& hit) { OnHurt(hit); }));
    _subs.push_back(_car.Crushed.Subscribe([this] { OnCrushed(); }));
    _subs.push_back(_car.Wrecked.Subscribe([this] {
        if (_car.IsPlayer() && _vibration) _vibration->VibratePop();
    }));
    _subs.push_back(_car.Rammed.Subscribe([this](const Vec3& point, float push) { OnRammed(point, push); }));
    // Behind the screens of a stopped match the car is silent; a new start gives it its engine back.
    if (GameController* game = _car.GetGameController()) {
        _subs.push_back(game->Stopped.Subscribe([this] { PauseLoops(); }));
        // Only the engine is resumed. The skid loop stays paused until UpdateSounds is next told
        // that the car skids.
        _subs.push_back(game->Started.Subscribe([this] {
            if (_engineSound) _engineSound.Resume();
        }));
    }
}

void CarFeedback::PauseLoops() {
    if (_engineSound) _engineSound.Pause();
    if (_skidSound) _skidSound.Pause();
}

void CarFeedback::OnStarted() {
    if (auto tpl = _car.TargetAimTemplate().Get()) {
        Engine::Entity& root = _car.GetEntity();
        Engine::Entity* up = root.FindChild("Group/Body/Up");
        Vec3 position = up ? up->GetTransform().Position() : root.GetTransform().Position();
        Engine::Entity* aim = _car.GetScene().Instantiate(*tpl, &root, position, Engine::Quat{1, 0, 0, 0}, true);
        if (aim) {
            Vec3 local = aim->GetTransform().LocalPosition();
            aim->GetTransform().SetLocalPosition({local.x, AIM_HEIGHT, local.z});
            _aim = aim;
        }
    }
    if (_audio) {
        _engineSound = _audio->PlayFollowing(_car.DriveSound(), _car.GetEntity(), 1.0f);
        _skidSound = _audio->PlayFollowing("Skid", _car.GetEntity(), 1.0f);
        // The skid loop exists from the start but silent, so UpdateSounds only has to resume and
        // pause it.
        _skidSound.Pause();
        // A car that starts while the match is already stopped has missed the Stopped event, so
        // its loops are paused here.
        if (const GameController* game = _car.GetGameController(); game && game->IsStopped()) PauseLoops();
    }
    // Four half cycles of a quarter each fill the spawn protection: with the default 3 s each
    // takes 0.75 s, which makes two flashes.
    PlayBlink(_car.SpawnProtection() * 0.25f, 4);
}

void CarFeedback::AddPlayerRing() {
    // A bright ring on the ground around the player's car, and only its: the
    // one car to follow in a crowd. Eight flat unlit bars make the ring.
    Engine::Entity& ring = _car.GetScene().CreateEntity("PlayerRing", &_car.GetEntity());
    ring.GetTransform().SetLocalPosition({0, PLAYER_RING_HEIGHT, 0});
    constexpr int SIDES = 10;
    for (int i = 0; i < SIDES; ++i) {
        // With ten sides the bars stand 36 degrees apart, the first straight ahead at a = 0. The
        // factor 1.25 on z makes the ring a quarter longer than it is wide.
        float a = i * 2.0f * Engine::Math::PI / SIDES;
        Engine::Entity& bar = _car.GetScene().CreateEntity("Bar", &ring);
        bar.GetTransform().SetLocalPosition({std::sin(a) * PLAYER_RING_RADIUS, 0, std::cos(a) * PLAYER_RING_RADIUS * 1.25f});
        auto& r = bar.AddComponent<Engine::MeshRenderer>();
        // The length is the side of a ten-sided polygon drawn around a circle of the ring's
        // radius, about 0.65 of that radius, plus 15 percent.
        r.SetSize({2.0f * PLAYER_RING_RADIUS * std::tan(Engine::Math::PI / SIDES) * 1.15f, 0.04f, 0.28f});
        r.SetLocalRotation(Engine::Math::Euler({0, a * Engine::Math::RAD2DEG, 0}));
        r.SetColor("_BaseColor", PLAYER_RING_COLOR);
        r.EnableKeyword("UNLIT");
        r.SetCastShadows(false);
    }
}

void CarFeedback::OnRemoved() {
    _car.StopRoutine(_aimRoutine);
    _car.StopRoutine(_blink);
    if (_engineSound) _engineSound.Stop();
    if (_skidSound) _skidSound.Stop();
}

void CarFeedback::SetEmission(const Rgba& color) {
    _emission = color;
    for (auto& r : _blinkRenderers)
        if (r) r->SetColor(Engine::Material::EMISSION_COLOR, color);
}

// Restarts the blink from black, because the routine just stopped may have left the parts half
// lit.
void CarFeedback::PlayBlink(float halfCycle, int halfCycles) {
    _car.StopRoutine(_blink);
    SetEmission(Rgba::Black());
    _blink = _car.StartRoutine(Blink(halfCycle, halfCycles));
}

// No damage gives 0.5, SPARKS_FULL_DAMAGE gives 1.5, and from one and a half times that the scale
// stays at 2.
float CarFeedback::SparksScale(float damage) {
    return std::clamp(0.5f + damage / SPARKS_FULL_DAMAGE, 0.5f, 2.0f);
}

// Returns null when the template is not found, which callers take as no effect. The parent decides
// what happens next: under the car the effect moves along with it, under the level root it stays
// where it was placed.
Engine::Entity* CarFeedback::PlayEffect(const char* path, Engine::Entity* parent, const Vec3& at) {
    auto tpl = Engine::TemplateRef(path, _car.GetScene().Content()).Get();
    if (!tpl) return nullptr;
    return _car.GetScene().Instantiate(*tpl, parent, at, Engine::Quat{1, 0, 0, 0}, true);
}

void CarFeedback::Report(std::string_view name, const Vec3& at, float scale) {
    if (_effects) _effects->Played.Invoke(EffectPlayed{name, at, scale, &_car});
}

void CarFeedback::OnRammed(const Vec3& point, float push) {
    if (_audio) _audio->PlayAt("BarrelHit", _car.GetTransform().Position(), push / RAM_FULL_VOLUME_FORCE);
    // Sparks and a flash where the cars met, as big as the hit was hard.
    const float scale = SparksScale(_lastDamage);
    if (Engine::Entity* sparks = PlayEffect(SPARKS, _car.LevelRoot(), point)) {
        for (auto* ps : sparks->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            ps->Scale(scale);
            ps->Play();
        }
    }
    Report("sparks", point, scale);
}

void CarFeedback::UpdateDamageLook() {
    const Health* health = _car.GetHealth();
    if (_car.IsDead() || !health || health->MaxAmount() <= 0) return;
    const float left = health->Normalized();
    // Acts only when the wanted state differs from the slot, so calling it every frame starts one
    // effect, not many. Health rising back over the threshold removes the effect, and an effect
    // that could not be created leaves the slot empty and is tried again on the next call.
    auto follow = [this](Engine::Ref<Engine::Entity>& slot, bool want, const char* path, std::string_view name) {
        if (want == static_cast<bool>(slot)) return;
        if (!want) {
            _car.GetScene().Destroy(*slot);
            slot = {};
            return;
        }
        Engine::Entity& root = _car.GetEntity();
        const Vec3 at = root.GetTransform().TransformPoint(BONNET);
        if (Engine::Entity* e = PlayEffect(path, &root, at)) {
            slot = e;
            Report(name, at, 1);
        }
    };
    // The two thresholds are tested separately, so smoke and fire can show together.
    follow(_damageSmoke, left < SMOKE_BELOW, DAMAGE_SMOKE, "car_smoke");
    follow(_damageFire, left < FIRE_BELOW, DAMAGE_FIRE, "car_fire");
}

void CarFeedback::ClearDamageLook() {
    for (auto* slot : {&_damageSmoke, &_damageFire}) {
        if (*slot) _car.GetScene().Destroy(**slot);
        *slot = {};
    }
}

void CarFeedback::OnHurt(const CarHit& hit) {
    _lastDamage = hit.healthReduce;
    // A peek per hit, at most every 0.1 s however fast the hits come.
    if (_car.IsPlayer() && _vibration) _vibration->VibratePeekTimeout();
    PlayBlink(HIT_BLINK_HALF, 2);
}

// Even half cycles fade from black to the blink colour and odd ones fade back, so two make one
// flash. A half cycle of zero length or less jumps straight to its end, without dividing by it or
// waiting a frame.
Engine::Routine CarFeedback::Blink(float halfCycle, int halfCycles) {
    const Rgba black = Rgba::Black();
    const Rgba lit = _car.BlinkColor();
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
    // An odd number of half cycles would otherwise end lit.
    SetEmission(black);
}

void CarFeedback::UpdateSounds(float enginePitch, bool skidding) {
    _enginePitch = enginePitch;
    _skidding = skidding;
    if (_engineSound) _engineSound.SetPitch(enginePitch);
    if (_skidSound) {
        // The state checks keep this per-frame call from resuming or pausing a loop that is
        // already in the wanted state.
        if (skidding && _skidSound.IsPaused()) _skidSound.Resume();
        else if (!skidding && _skidSound.IsPlaying()) _skidSound.Pause();
    }
}

void CarFeedback::ShowAim(bool show) {
    if (!_aim) return;
    _car.StopRoutine(_aimRoutine);
    _aimRoutine = _car.StartRoutine(show ? AimShow() : AimHide());
}

// Never ends by itself: after growing to full size it pulses until ShowAim or OnRemoved stops it.
Engine::Routine CarFeedback::AimShow() {
    _aimShown = true;
    if (_aim) _aim->SetActive(true);
    // The lambda is a coroutine that reads its capture after each wait, so its closure must
    // outlive the calls; as a local of AimShow it lives in that routine's frame.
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
    // Growth starts at the present scale, so showing the aim during a hide does not make it jump.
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
        // Shrinks from whatever scale the pulse or an unfinished show had reached: from 0.5 it is
        // at 0.25 halfway through.
        float s = from * (1 - k);
        if (_aim) _aim->GetTransform().SetLocalScale({s, s, s});
        if (k >= 1) break;
        co_await Engine::NextFrame{};
    }
    // Switched off only once the scale is zero; AimShow switches it on again.
    if (_aim) _aim->SetActive(false);
}

void CarFeedback::OnCrushed() {
    // Once the car is dead UpdateDamageLook returns early, so the cleared smoke and fire are not
    // started again.
    ClearDamageLook();
    const Vec3 at = _car.GetTransform().Position();
    if (auto tpl = _car.DeathParticles().Get()) {
        // Placed under the level root and not under the car, which is removed after the crush and
        // would take the explosion with it.
        _car.GetScene().Instantiate(*tpl, _car.LevelRoot(), at, Engine::Quat{1, 0, 0, 0}, true);
        Report("explosion", at, 1);
    }
    // The burnt patch it leaves, just over the ground it stood on.
    if (PlayEffect(SCORCH, _car.LevelRoot(), at + Vec3{0, 0.02f, 0})) Report("scorch", at, 1);
    if (auto* smoke = SmokeOf(_car.Smoke())) smoke->Play();
    if (_audio) _audio->PlayAt("Crash", _car.GetTransform().Position(), 1.0f);
}

}  // namespace Game
