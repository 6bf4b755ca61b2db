/*
 * Fires rockets one by one from a routine started by Activate and raises Completed after the last
 * delay. Launch picks the muzzle, spawns the launch effect and the rocket, and then calls the
 * rocket's Setup with the collider of the CarCollision that Awake found.
 */
#include "game/items/CannonCarItem.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/cars/CarCollision.h"
#include "game/flow/LevelController.h"
#include "game/items/CannonAmmo.h"
#include "game/items/ItemSpawn.h"

namespace Game {

void CannonCarItem::Visit(Engine::SettingsVisitor& v) {
    CarItem::Visit(v);
    v.Field("_launchDelay", _launchDelay, Engine::FieldDomain::AtLeast(0));
    v.Field("_ammoAmount", _ammoAmount, Engine::FieldDomain::AtLeast(0).AtMost(1000));
    v.Field("_cannonAmmo", _cannonAmmo);
    v.Field("_useMultipleLaunchPoints", _useMultipleLaunchPoints);
    v.Field("_launchPoint", _launchPoint);
    v.Field("_launchPoints", _launchPoints);
    v.Field("_launchParticles", _launchParticles);
}

void CannonCarItem::Inject(Engine::Container& c) {
    CarItem::Inject(c);
    _levelController = c.Resolve<LevelController>(); }

void CannonCarItem::Awake() { _collision = GetEntity().GetComponentInParent<CarCollision>(); }

void CannonCarItem::Activate() {
    _isActivated = true;
    RaiseActivated();
    StartRoutine(Salvo());
}

// The defaults fire at 0, 1, 2 and 3 s and complete at 4 s, which matches Duration(), 1 * 4.
Engine::Routine CannonCarItem::Salvo() {
    for (int i = 0; i < _ammoAmount; ++i) {
        Launch(i);
        co_await Engine::WaitSeconds{_launchDelay};
    }
    RaiseCompleted();
}

void CannonCarItem::Launch(int index) {
    Engine::Entity* muzzle = _launchPoint.Get();
    // Muzzles take turns: with three points, rockets 0 to 3 use points 0, 1, 2 and 0. An empty
    // reference falls back to the item's own transform.
    if (_useMultipleLaunchPoints && !_launchPoints.empty())
        muzzle = _launchPoints[static_cast<size_t>(index) % _launchPoints.size()].Get();
    const Engine::Transform& from = muzzle ? muzzle->GetTransform() : GetTransform();
    const Engine::Vec3 p = from.Position();
    const Engine::Quat rot = from.Rotation();
    Engine::Entity* level = ItemSpawn::LevelRoot(_levelController.Get());

    if (auto fx = _launchParticles.Get()) ItemSpawn::Spawn(*this, *fx, level, nullptr, p, rot);
    auto tpl = _cannonAmmo.Get();
    if (!tpl) return;
    // Only the height is replaced; x, z and the rotation come from the muzzle.
    Engine::Entity* rocket = ItemSpawn::Spawn(*this, *tpl, level, nullptr, Engine::Vec3{p.x, LAUNCH_HEIGHT, p.z}, rot);
    CannonAmmo* ammo = rocket ? rocket->GetComponent<CannonAmmo>() : nullptr;
    if (!ammo) return;
    // Counts only rockets that carry a CannonAmmo.
    ++_launched;
    ammo->Setup(_collision ? _collision->ThisCollider() : nullptr, Carrier());
}

}  // namespace Game
