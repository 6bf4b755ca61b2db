/*
 * Drives one zombie's life as a routine, with steering each frame beside it and death as the way
 * out. Awake and OnSpawned put the state back through Reset; then Rise registers the zombie with
 * its progress handler, brings it up and lets it walk. _isAlive and _isRising gate the rest:
 * Update turns only a living zombie and checks the way ahead only after the rise. Walking takes
 * both an animation speed, which follows the match's start and stop, and root motion, which
 * CheckWay switches. Die ends the routine and hands over to the ragdoll through Died.
 */
#include "game/zombies/Zombie.h"

#include "game/services/VibrationManager.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveFigure.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"
#include "game/cars/Car.h"
#include "game/match/CarsHolder.h"
#include "game/flow/GameController.h"
#include "game/camera/ShakeCameraFX.h"
#include "game/zombies/ZombieEvents.h"
#include "game/cars/EffectEvents.h"
#include "engine/content/ContentLibrary.h"
#include "game/skins/RandomSkinSetter.h"
#include "game/zombies/DistanceDestroyer.h"
#include "game/zombies/ZombieProgressHandler.h"
#include "libs/audio/AudioManager.h"

#include <algorithm>
#include <array>

namespace Game {

void Zombie::Visit(Engine::SettingsVisitor& v) {
    v.Field("_deathEffect", _deathEffect);
    v.Field("_spawnYOffset", _spawnYOffset);
    v.Field("_rotationLookAtSpeed", _rotationLookAtSpeed);
    v.Field("_risingDuration", _risingDuration);
    v.Field("_climbParticlesTemplate", _climbParticlesTemplate);
    v.Field("_shadow", _shadow);
}

void Zombie::Inject(Engine::Container& c) {
    _audioManager = c.Resolve<Velmor::Audio::AudioManager>();
    _carsHolder = c.Resolve<CarsHolder>();
    _gameController = c.Resolve<GameController>();
    _tweens = c.Resolve<Engine::TweenSystem>();
    _events = c.Resolve<ZombieEvents>();
    _effects = c.Resolve<EffectEvents>();
    // The offset IsTurn adds to the frame number. It is kept when the pool hands the zombie out
    // again, and stays 0 without ZombieEvents.
    if (_events) _turn = _events->TakeTurn();
}

void Zombie::Splat() {
    // A stain where it fell, from the effects' own stream: it changes nothing in play.
    auto tpl = Engine::TemplateRef(SPLAT, GetScene().Content()).Get();
    if (!tpl) return;
    const Engine::Vec3 at = GetTransform().Position() + Engine::Vec3{0, 0.015f, 0};
    // The effect is announced only when a stain was really made; a missing template or a failed
    // copy ends the method quietly.
    if (!GetScene().Instantiate(*tpl, GetEntity().Parent(), at, Engine::Quat{1, 0, 0, 0}, true)) return;
    if (_effects) _effects->Played.Invoke(EffectPlayed{"splat", at, 1, nullptr});
}

Engine::LayerMask Zombie::StopMask() { return Engine::Layers::GetMask({"Crushable", "Default"}); }

void Zombie::CheckTriggerLayers(const std::string& path, Engine::Entity& root, Engine::ContentErrors& errors) {
    // Remembers just the last entity reported, so "once per entity" relies on the colliders of one
    // entity following each other in the list.
    const Engine::Entity* flagged = nullptr;
    for (Engine::Collider* c : root.GetComponentsInChildren<Engine::Collider>(true)) {
        const Engine::Entity& e = c->GetEntity();
        if (&e == flagged || !c->IsTrigger() || !(StopMask() & Engine::Layers::Bit(e.Layer()))) continue;
        flagged = &e;  // once per entity, however many volumes it has
        errors.Add(path, Engine::ContentLibrary::JsonPathOf(e, root) + "/layer",
                   "the trigger volume of '" + e.Name() + "' sits on the layer \"" + Engine::Layers::LayerToName(e.Layer()) +
                       "\", which stops zombies: they stop in front of it (use \"Ignore Raycast\")");
    }
}

void Zombie::Awake() {
    _stopMask = StopMask();
    _shakeFx = GetComponent<ShakeCameraFX>();
    _animator = GetComponent<Engine::PrimitiveFigure>();
    _collider = GetComponent<Engine::Collider>();
    _rb = GetComponent<Engine::RigidBody>();
    if (Engine::Entity* parent = GetEntity().Parent())
        _zombieProgressHandler = parent->GetComponentInParent<ZombieProgressHandler>();
    // A zombie sent back for its distance has not died, so Die never unregisters it; the progress
    // handler has to be told here.
    if (DistanceDestroyer* destroyer = GetComponent<DistanceDestroyer>())
        _sentBackSub = destroyer->ObjectDestroyed.Subscribe([this] {
            if (ZombieProgressHandler* progress = _zombieProgressHandler.Get()) progress->Forget(*this);
        });
    if (!_rb || !_collider) LogError("Zombie '" + GetEntity().Name() + "' needs a RigidBody and a Collider on its root");
    Reset();
}

// Leaves the zombie not alive, so Die ignores it and Update does not steer it until Rise sets
// _isAlive.
void Zombie::Reset() {
    _speed = Engine::Random::Range(SPEED_MIN, SPEED_MAX);
    SetAnimSpeed(0);
    _isRising = true;
    _isAlive = false;
}

void Zombie::Start() { _life = StartRoutine(Rise()); }

void Zombie::OnSpawned() {
    // Taken again from the pool: everything as a new zombie has it.
    StopRoutine(_life);
    // Set again at the end only if Start has already run. A zombie still waiting for its Start
    // gets its life from there, and the flag would begin a second Rise.
    _restartPending = false;
    if (_tweens) _tweens->KillByTarget(&GetTransform());
    // Dropped so that a match starting before the new Rise does not set the figure moving; Rise
    // subscribes again because it finds _startedSub inactive.
    _startedSub.Reset();
    _stoppedSub.Reset();
    if (Engine::Entity* parent = GetEntity().Parent())
        _zombieProgressHandler = parent->GetComponentInParent<ZombieProgressHandler>();
    else
        _zombieProgressHandler.Reset();
    // Undoes Die, which made the collider solid and the body dynamic, and RagdollActivator, which
    // disables its collider before sinking.
    if (Engine::Collider* c = _collider.Get()) {
        c->SetEnabled(true);
        c->SetTrigger(true);
    }
    if (Engine::RigidBody* rb = _rb.Get()) {
        rb->SetKinematic(true);
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
    }
    if (Engine::Entity* shadow = _shadow.Get()) shadow->SetActive(true);
    if (Engine::ParticleSystem* fx = _deathEffect.Get()) fx->Stop(true);
    _climbingParticles.Reset();
    Reset();
    // Its life starts again on its first frame, as a new zombie's does.
    _restartPending = HasStarted();
}

Engine::RendererComponent* Zombie::Renderer() const { return _renderer.Get(); }

bool Zombie::IsVisible() const {
    Engine::RendererComponent* r = _renderer.Get();
    return r && r->IsVisible();
}

bool Zombie::IsTurn(int frames) const {
    // With frames 3 and _turn 4 the turns are frames 2, 5, 8 and so on, since 2 + 4 = 6 divides by
    // 3. The first test also keeps a count of 0 away from the modulo.
    return frames <= 1 || (uint64_t(GetTime().FrameCount()) + _turn) % uint64_t(frames) == 0;
}

bool Zombie::IsWalking() const {
    Engine::PrimitiveFigure* f = _animator.Get();
    // False as well while something blocks the way (root motion off) or the match is stopped
    // (speed 0).
    return _isAlive && !_isRising && f && f->RootMotion() && f->Speed() > 0;
}

Engine::Routine Zombie::Rise() {
    // The chosen look decides visibility; without one (a locked look) the body does.
    if (auto* setter = GetEntity().GetComponentInChildren<RandomSkinSetter>(true); setter && setter->Skin())
        _renderer = setter->Skin();
    else
        _renderer = _animator.Get();

    if (_gameController && !_startedSub.IsActive()) {
        _startedSub = _gameController->Started.Subscribe([this] { OnGameStarted(); });
        _stoppedSub = _gameController->Stopped.Subscribe([this] { OnGameStopped(); });
    }
    if (ZombieProgressHandler* progress = _zombieProgressHandler.Get()) progress->Register(*this);

    Engine::Transform& t = GetTransform();
    const Engine::Vec3 start = t.Position();
    t.SetPosition(start - Engine::Vec3{0, _spawnYOffset, 0});
    // Alive from here on, still underground: a car can kill it during the climb, while IsRising
    // holds back the checks of the way and of the ground.
    _isAlive = true;

    co_await Engine::WaitSeconds{Engine::Random::Range(0.0f, MAX_RISE_WAIT)};

    if (Engine::PrimitiveFigure* f = _animator.Get()) f->SetClimbing(true);
    if (_audioManager) _audioManager->PlayOnce("Scoop");
    SetRootMotion(false);
    if (auto tpl = _climbParticlesTemplate.Get()) {
        Engine::Entity* dust = GetScene().Instantiate(*tpl, GetEntity().Parent(), start, Engine::Quat{1, 0, 0, 0}, true);
        // Kept so that Die can stop the dust when the zombie is killed during its climb.
        if (dust) _climbingParticles = dust->GetComponentInChildren<Engine::ParticleSystem>();
    }

    if (Engine::TweenSystem* tweens = _tweens.Get()) {
        auto& rise = Engine::TransformTweens::MoveY(*tweens, t, start.y, _risingDuration);
        rise.SetEase(Engine::Ease::Linear);
        // The wait asks a handle rather than the tween itself, which may be gone once it has
        // finished.
        _riseTween = Engine::TweenHandle(rise);
        co_await Engine::WaitWhile{[this] { return _riseTween.IsActive(); }};
    } else {
        // Without a tween system the zombie stays below for the same time and then jumps to its
        // height.
        co_await Engine::WaitSeconds{_risingDuration};
        t.SetPosition({t.Position().x, start.y, t.Position().z});
    }
    if (Engine::PrimitiveFigure* f = _animator.Get()) f->SetClimbing(false);

    co_await Engine::WaitSeconds{SETTLE_TIME};

    _isRising = false;
    SetRootMotion(true);
    // A match already running raised Started before this point, so the speed is set here;
    // otherwise OnGameStarted does it later. With the default times a zombie walks at most about 1
    // + 1.5 + 1 = 3.5 s after Rise began.
    if (_gameController && _gameController->IsGameStarted()) SetAnimSpeed(_speed);
}

// May come during the climb or the settling; root motion is off then, so the speed alone does not
// carry the zombie away.
void Zombie::OnGameStarted() { SetAnimSpeed(_speed); }

void Zombie::OnGameStopped() { SetAnimSpeed(0); }

void Zombie::SetAnimSpeed(float speed) {
    if (Engine::PrimitiveFigure* f = _animator.Get()) f->SetSpeed(speed);
}

void Zombie::SetRootMotion(bool on) {
    if (Engine::PrimitiveFigure* f = _animator.Get()) f->SetRootMotion(on);
}

void Zombie::Update() {
    if (_restartPending) {
        _restartPending = false;
        _life = StartRoutine(Rise());
    }
    if (!_isAlive || !_carsHolder) return;
    Car* player = _carsHolder->Player();
    if (!player) return;
    Engine::Transform& t = GetTransform();
    // Turning about the vertical only: a body tilted at a car above or below
    // it would walk (root motion goes along its forward) into the ground or the air.
    Engine::Vec3 to = player->GetTransform().Position() - t.Position();
    to.y = 0;
    // Almost straight above or below the car there is no horizontal direction to look in, so the
    // zombie keeps its heading.
    if (glm::dot(to, to) > 1e-8f) {
        Engine::Quat look = Engine::Math::LookRotation(to);
        // At rate 5 and a frame of 0.02 s, k is 0.1: a zombie facing 90 degrees away is 81 degrees
        // off after one frame. From 0.2 s a frame on, the clamp makes it face the car at once.
        float k = Engine::Math::Clamp01(GetTime().DeltaTime() * _rotationLookAtSpeed);
        t.SetRotation(glm::normalize(glm::slerp(t.Rotation(), look, k)));
    }
    // Placed after the turning, so a zombie faces the car even while it rises or no match runs.
    if (!_gameController || !_gameController->IsGameStarted() || _isRising) return;
    if (IsTurn(WAY_CHECK_FRAMES)) CheckWay();
}

void Zombie::CheckWay() {
    // The body's trigger volume carried 0.3 units forward, lifted off the
    // floor it stands on: the nearest thing it meets decides.
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Of(*this);
    Engine::Collider* own = _collider.Get();
    if (!physics || !own) return;
    Engine::ColliderShape shape = own->Shape();
    // The query takes a capsule, so a box is covered by its wider horizontal half extent and its
    // full height, and a sphere counts as a capsule 2 * radius high.
    float radius = shape.kind == Engine::ColliderShape::Kind::Box ? std::max(shape.halfExtents.x, shape.halfExtents.z)
                                                                   : shape.radius;
    float height = shape.kind == Engine::ColliderShape::Kind::Capsule ? shape.height : 2 * radius;
    if (shape.kind == Engine::ColliderShape::Kind::Box) height = 2 * shape.halfExtents.y;
    const Engine::Transform& t = GetTransform();
    Engine::Vec3 centre = t.TransformPoint(own->Center()) + t.Forward() * STOP_CHECK_DISTANCE;
    // Distance from the centre to the middle of each end cap: a capsule 2 high with radius 0.4
    // gives 1 - 0.4 = 0.6. The floor at 0 covers shapes wider than they are high.
    float half = std::max(height * 0.5f - radius, 0.0f);
    constexpr float LIFT = 0.05f;  // units: the floor under its feet is not in the way
    Engine::Vec3 bottom = centre + Engine::Vec3{0, -half + LIFT, 0};
    Engine::Vec3 top = centre + Engine::Vec3{0, half, 0};
    std::array<Engine::Collider*, 16> found{};
    // Asks for all layers and for triggers too: standing props are triggers, and the loop also has
    // to notice things that do not block.
    int n = physics->OverlapCapsule(bottom, top, radius, found, Engine::Layers::ALL, Engine::QueryTriggers::Collide);
    bool blocked = false, other = false;
    for (int i = 0; i < n; ++i) {
        Engine::Entity& e = found[size_t(i)]->GetEntity();
        // The zombie's own colliders lie within reach of the query and would otherwise stop it for
        // good.
        if (&e == &GetEntity() || e.IsDescendantOf(&GetEntity())) continue;
        if (_stopMask & Engine::Layers::Bit(e.Layer())) blocked = true;
        else other = true;
    }
    Engine::PrimitiveFigure* f = _animator.Get();
    if (!f) return;
    // One collider on a stop layer is enough to halt it. If only other things are there, root
    // motion stays as it was: a walking zombie walks on and a halted one waits until the space is
    // empty.
    if (blocked) f->SetRootMotion(false);
    else if (!other && !f->RootMotion()) f->SetRootMotion(true);
}

void Zombie::Die(const Engine::Vec3& impactVelocity, int killerLayer, Car* killer) {
    if (!_isAlive) return;
    if (Engine::ParticleSystem* dust = _climbingParticles.Get()) dust->Stop();
    if (Engine::Entity* shadow = _shadow.Get()) shadow->SetActive(false);
    if (ShakeCameraFX* shake = _shakeFx.Get()) shake->Shake();

    // Cleared before any event goes out, so a listener that calls Die again gets nowhere.
    _isAlive = false;
    if (_tweens) _tweens->KillByTarget(&GetTransform());
    // Killing the tween alone would end the wait in Rise, which would then switch root motion back
    // on for a dead zombie.
    StopRoutine(_life);
    if (Engine::PrimitiveFigure* f = _animator.Get()) f->SetClimbing(false);

    // A trigger would fall through the ground; the dead body has to collide.
    if (Engine::Collider* c = _collider.Get()) c->SetTrigger(false);
    if (Engine::RigidBody* rb = _rb.Get()) {
        // Must come before the push, as a kinematic body does not react to forces. The mass in the
        // force cancels out, so heavy and light zombies are accelerated alike.
        rb->SetKinematic(false);
        rb->AddForce(rb->Mass() * impactVelocity, Engine::ForceMode::Force);
    }

    if (_audioManager) _audioManager->PlayOnce("Hit");
    if (auto* vibration = GetScene().GetContainer().Resolve<VibrationManager>()) vibration->VibratePeek();
    if (Engine::ParticleSystem* fx = _deathEffect.Get()) fx->Play();
    Splat();

    // Raised after the push, so the ragdoll takes over a body that is already dynamic and not a
    // trigger.
    Died.Invoke();
    Engine::Entity& self = GetEntity();
    if (!_events) return;
    _events->ZombieDied.Invoke(self);
    _events->ZombieKilled.Invoke(ZombieDeath{*this, self, GetTransform().Position(), impactVelocity, killerLayer, killer});
    if (ZombieProgressHandler* progress = _zombieProgressHandler.Get()) progress->Unregister(*this, killer);
}

void Zombie::OnDestroy() {
    _startedSub.Reset();
    _stoppedSub.Reset();
    // Keeps the progress handler from holding on to a zombie that no longer exists, whether or not
    // it died first.
    if (ZombieProgressHandler* progress = _zombieProgressHandler.Get()) progress->Forget(*this);
}

}  // namespace Game
