/*
 * Reports whatever enters the water's trigger as a car, a zombie or a prop, then shows a splash
 * there for a short time. The report goes out first, so it does not depend on a splash template
 * being set.
 */
#include "game/zombies/WaterSplashHandler.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/zombies/ZombieEvents.h"
#include "game/cars/Car.h"
#include "game/zombies/Zombie.h"

namespace Game {

void WaterSplashHandler::Visit(Engine::SettingsVisitor& v) { v.Field("_splashTemplate", _splashTemplate); }

void WaterSplashHandler::OnTriggerEnter(Engine::Collider& other) {
    Engine::Entity& fallen = other.GetEntity();
    // The parents are searched too, so a wheel's collider would report its car; a car wins over a
    // zombie.
    const Car* car = fallen.GetComponentInParent<Car>();
    const Zombie* zombie = car ? nullptr : fallen.GetComponentInParent<Zombie>();
    Engine::Entity& who = car ? car->GetEntity() : zombie ? zombie->GetEntity() : fallen;
    if (Events()) Events()->Splashed.Invoke({car ? "car" : zombie ? "zombie" : "prop", who.Name(), other.GetTransform().Position(),
                                     GetEntity().Name()});
    auto tpl = _splashTemplate.Get();
    if (!tpl) return;
    Engine::Entity* splash = GetScene().Instantiate(*tpl, GetEntity().Parent(), other.GetTransform().Position(),
                                                    Engine::Quat{1, 0, 0, 0}, true);
    if (splash) StartRoutine(RemoveLater(splash));
}

// The Ref is looked up again after the wait, because the splash may be gone by then.
Engine::Routine WaterSplashHandler::RemoveLater(Engine::Ref<Engine::Entity> splash) {
    co_await Engine::WaitSeconds{SPLASH_LIFE};
    if (Engine::Entity* e = splash.Get()) GetScene().Destroy(*e);
}

}  // namespace Game
