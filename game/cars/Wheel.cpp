/*
 * Drives one wheel's spin, tyre smoke and ground test. Start finds the car above the wheel,
 * measures the mesh's rest rotation and creates the smoke; Update then runs the three steps each
 * frame. The smoke depends on the car's sideways speed and on IsGrounded, unless forced smoke
 * takes it over.
 */
#include "game/cars/Wheel.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"

#include <cmath>

namespace Game {

using Engine::Math::UP;

void Wheel::Visit(Engine::SettingsVisitor& v) {
    v.Field("_minSpeed", _minSpeed);
    v.Field("_wheelSmoke", _wheelSmoke);
    v.Field("_disableSmoke", _disableSmoke);
    v.Field("_rotationSpeed", _rotationSpeed);
    v.Field("_isSkidDisabled", _isSkidDisabled);
    v.Field("_isCheckPhysics", _isCheckPhysics);
}

void Wheel::Inject(Engine::Container& c) { _physics = c.Resolve<Engine::PhysicsWorld>(); }

void Wheel::Start() {
    _started = true;
    _groundCollisionMask = Engine::Layers::GetMask({"Default"});
    _car = GetEntity().GetComponentInParent<Car>();
    // A look shown outside a car (the garage) keeps its wheels still.
    if (auto* mesh = GetEntity().GetComponent<Engine::MeshRenderer>()) {
        _mesh = mesh;
        // The mesh's rest rotation is what its model matrix turns beyond the entity.
        const Engine::Mat4 model = mesh->ModelMatrix();
        // The columns carry the scale as their length; dividing it out leaves the pure rotation
        // that quat_cast needs. A column of almost no length stays as it is, to avoid a division
        // by zero.
        glm::mat3 basis(model);
        for (int i = 0; i < 3; ++i) {
            const float len = glm::length(basis[i]);
            if (len > 1e-6f) basis[i] /= len;
        }
        // Undoing the entity's rotation leaves what the mesh adds to it.
        _meshRest = glm::normalize(glm::inverse(GetTransform().Rotation()) * glm::quat_cast(basis));
    }
    if (_wheelSmoke) {
        if (auto tpl = _wheelSmoke.Get())
            if (Engine::Entity* smoke = GetScene().Instantiate(*tpl, &GetEntity())) {
                _particles = smoke->GetComponentInChildren<Engine::ParticleSystem>(true);
                // Stays silent until UpdateSmoke or StartForcedSmoke plays it.
                if (_particles) _particles->Stop(true);
                else LogWarning("The wheel smoke '" + _wheelSmoke.Path() + "' has no particle system");
            }
    }
}

void Wheel::Update() {
    if (!_started) return;
    // UpdateSmoke comes before TestGround, so it goes by the ground test of the frame before.
    Spin();
    UpdateSmoke();
    TestGround();
}

void Wheel::Spin() {
    Car* car = _car.Get();
    // Only forward input turns the wheel; it stands still while coasting or in reverse.
    if (!car || car->VerticalInput <= 0) return;
    // fmod keeps the sign, hence the correction below: 330 + 45 gives 15, while 10 - 45 gives -35
    // and then 325.
    _spinAngle = std::fmod(_spinAngle + _rotationSpeed, 360.0f);
    if (_spinAngle < 0) _spinAngle += 360.0f;
    const Engine::Quat spin = Engine::Math::AngleAxis(_spinAngle, Engine::Math::RIGHT);
    if (Engine::MeshRenderer* mesh = _mesh.Get()) {
        // Built from the whole angle and the rest rotation each time, so rounding errors do not
        // pile up in the mesh.
        mesh->SetLocalRotation(spin * _meshRest);
    } else {
        auto& t = GetTransform();
        t.SetLocalRotation(t.LocalRotation() * Engine::Math::AngleAxis(_rotationSpeed, Engine::Math::RIGHT));
    }
}

bool Wheel::IsSmoking() const { return _particles && _particles->IsPlaying(); }

void Wheel::UpdateSmoke() {
    Engine::ParticleSystem* smoke = _particles.Get();
    // While smoke is forced, nothing here may stop it.
    if (!smoke || _isSmokeForced) return;
    Car* car = _car.Get();
    // Either side counts: at the default limit of 5, a side speed of -6 smokes.
    const bool sliding = car && std::fabs(car->SideSpeed()) >= _minSpeed;
    if (sliding && !_disableSmoke && IsGrounded) {
        if (!smoke->IsPlaying()) smoke->Play();
    } else if (smoke->IsPlaying()) {
        smoke->Stop();
    }
}

void Wheel::TestGround() {
    if (!_isCheckPhysics || !_physics) {
        IsGrounded = false;
        return;
    }
    // Starting 1 unit above with a length of 5, the ray reaches 4 units below the wheel's origin.
    const Engine::Vec3 origin = GetTransform().Position() + UP * GROUND_RAY_START;
    IsGrounded =
        _physics->Raycast(origin, -UP, GROUND_RAY_LENGTH, _groundCollisionMask, Engine::QueryTriggers::Ignore);
}

void Wheel::StartForcedSmoke() {
    _isSmokeForced = true;
    // With smoke disabled the forced flag is still set, but nothing plays.
    if (_particles && !_disableSmoke && !_particles->IsPlaying()) _particles->Play();
}

void Wheel::StopForcedSmoke() { _isSmokeForced = false; }

}  // namespace Game
