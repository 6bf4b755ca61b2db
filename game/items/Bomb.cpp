/*
 * Tests a sphere around the bomb on every update and, once it holds at least one victim, damages
 * all the victims and destroys the bomb. Setup must run first: it sizes the query buffer, and
 * Update does nothing while that buffer is empty. The zone is only a picture of the radius; the
 * test uses _detonateRadius directly.
 */
#include "game/items/Bomb.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/cars/Car.h"
#include "game/items/BombCarItem.h"
#include "game/items/ItemEvents.h"
#include "game/items/ItemSpawn.h"
#include "game/items/TargetSearch.h"

#include <algorithm>

namespace Game {

void Bomb::Visit(Engine::SettingsVisitor& v) {
    v.Field("_explodeParticles", _explodeParticles);
    v.Field("_zoneHolder", _zoneHolder);
    v.Field("_zoneRenderer", _zoneRenderer);
    v.Field("_allyColor", _allyColor);
    v.Field("_enemyColor", _enemyColor);
    v.Field("_healthReduce", _healthReduce, Engine::FieldDomain::AtLeast(0).AtMost(1000000));
    v.Field("_detonateRadius", _detonateRadius, Engine::FieldDomain::Above(0));
    v.Field("_detonateMask", _detonateMask);
}

void Bomb::Inject(Engine::Container& c) {
    _itemEvents = c.Resolve<ItemEvents>();
    _physics = c.Resolve<Engine::PhysicsWorld>();
    _audio = c.Resolve<Engine::AudioMiddleware>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void Bomb::Setup(Engine::Collider*, Car* owner, int playerCount) {
    _playerColliders.assign(static_cast<size_t>(std::max(1, playerCount)), nullptr);
    _owner = owner;
    // A bomb without an owner gets the enemy colour.
    _zoneColor = owner && owner->IsPlayer() ? _allyColor : _enemyColor;
    if (_zoneRenderer) {
        _zoneRenderer->SetColor(Engine::Material::BASE_COLOR, _zoneColor);
    }
    if (_zoneHolder) {
        Engine::Transform& t = _zoneHolder->GetTransform();
        const Engine::Vec3 full{_detonateRadius, _detonateRadius, _detonateRadius};
        if (_tweens) {
            // The zone opens from nothing to full size, a scale of 3 on each axis at the default
            // radius, while the trigger already works at its full radius.
            t.SetLocalScale({0, 0, 0});
            Engine::TransformTweens::Scale(*_tweens, t, full, ZONE_GROW).SetTarget(this);
        } else {
            t.SetLocalScale(full);
        }
    }
}

void Bomb::Update() {
    if (_isExploded || !_physics || _playerColliders.empty()) return;
    const int n = _physics->OverlapSphere(GetTransform().Position(), _detonateRadius, _playerColliders,
                                          TargetSearch::MaskOf(_detonateMask), Engine::QueryTriggers::Ignore);
    // The car that planted it drives over it freely; once it has died every car sets it off.
    Car* owner = _owner.Get();
    // Victims are gathered before any damage is dealt, so what the damage sets off cannot change
    // who is on the list.
    std::vector<Car*> victims;
    for (int i = 0; i < n; ++i) {
        Car* car = _playerColliders[static_cast<size_t>(i)]->GetEntity().GetComponent<Car>();
        if (car && (car != owner || !owner)) victims.push_back(car);
    }
    if (victims.empty()) return;
    for (Car* car : victims) ItemEvents::Damage(_itemEvents, *car, _healthReduce, owner, BombCarItem::ITEM_TYPE);
    Explode();
}

void Bomb::Explode() {
    // Set first, so that an Update arriving before the entity is gone neither deals damage nor
    // explodes again.
    _isExploded = true;
    const Engine::Vec3 p = GetTransform().Position();
    if (_audio) _audio->PlayAt("Explosion", p, 1.0f);
    if (auto fx = _explodeParticles.Get()) ItemSpawn::Spawn(*this, *fx, nullptr, nullptr, p, Engine::Quat{1, 0, 0, 0});
    GetScene().Destroy(GetEntity());
}

// The bomb can go off within the 0.5 s of growth; the zone's tween, tagged with this bomb in
// Setup, must not outlive it.
void Bomb::OnDestroy() {
    if (_tweens) _tweens->KillByTarget(this);
}

}  // namespace Game
