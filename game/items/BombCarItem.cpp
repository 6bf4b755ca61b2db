/*
 * Plants bombs from a routine and raises Completed when the routine ends. Activate starts
 * Planting, which calls Plant for each bomb; Plant looks for the ground, spawns the bomb there and
 * hands it the carrier as its owner.
 */
#include "game/items/BombCarItem.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/flow/LevelController.h"
#include "game/items/Bomb.h"
#include "game/items/ItemSpawn.h"

namespace Game {

void BombCarItem::Visit(Engine::SettingsVisitor& v) {
    CarItem::Visit(v);
    v.Field("_launchDelay", _launchDelay, Engine::FieldDomain::AtLeast(0));
    v.Field("_ammoAmount", _ammoAmount, Engine::FieldDomain::AtLeast(0).AtMost(1000));
    v.Field("_bomb", _bomb);
}

void BombCarItem::Inject(Engine::Container& c) {
    CarItem::Inject(c);
    _levelController = c.Resolve<LevelController>();
    _diContainer = &c;
    _physics = c.Resolve<Engine::PhysicsWorld>();
}

void BombCarItem::Activate() {
    _isActivated = true;
    RaiseActivated();
    StartRoutine(Planting());
}

// The delay also follows the last bomb: three bombs at 2 s are planted at 0, 2 and 4 s, and
// Completed comes at 6 s.
Engine::Routine BombCarItem::Planting() {
    for (int i = 0; i < _ammoAmount; ++i) {
        Plant();
        co_await Engine::WaitSeconds{_launchDelay};
    }
    RaiseCompleted();
}

void BombCarItem::Plant() {
    auto tpl = _bomb.Get();
    if (!tpl) return;
    // Without a ground hit within GROUND_RAY the bomb is placed at the item's own position.
    Engine::Vec3 at = GetTransform().Position();
    Engine::RaycastHit hit;
    if (_physics && _physics->Raycast(at, Engine::Vec3{0, -1, 0}, hit, GROUND_RAY, Engine::Layers::Bit(0),
                                      Engine::QueryTriggers::Ignore))
        at = hit.point;
    Engine::Entity* e = ItemSpawn::Spawn(*this, *tpl, ItemSpawn::LevelRoot(_levelController.Get()), _diContainer, at,
                                         Engine::Quat{1, 0, 0, 0});
    // The last argument sizes the bomb's query buffer: the bots plus one, so 5 bots give 6 slots.
    if (Bomb* bomb = e ? e->GetComponent<Bomb>() : nullptr)
        bomb->Setup(nullptr, Carrier(), ItemSpawn::BotsAmount(_levelController.Get()) + 1);
}

}  // namespace Game
