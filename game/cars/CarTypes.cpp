/*
 * Hands the component types of the cars to the content registry in one function, which works only
 * on the registry it is given and keeps no state of its own. Every type is passed as a template
 * argument, so its header is included above; a new component that content should know needs both
 * an include and a line in the function.
 */
#include "game/cars/CarTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cars/Car.h"
#include "game/cars/CarCollision.h"
#include "game/cars/CarHitFlash.h"
#include "game/cars/CarCreator.h"
#include "game/cars/CarRestarter.h"
#include "game/cars/CarFallChecker.h"
#include "game/cars/CarSkeleton.h"
#include "game/cars/ForwardDriveInput.h"
#include "game/cars/Health.h"
#include "game/cars/DirectionArrow.h"
#include "game/cars/EnemyArrowTip.h"
#include "game/cars/HealthBarDividersVisual.h"
#include "game/cars/HealthVisual.h"
#include "game/cars/HitVisualFx.h"
#include "game/cars/MaterialBlinkFX.h"
#include "game/cars/PlayerInput.h"
#include "game/cars/Trailer.h"
#include "game/cars/Wheel.h"
#include "game/cars/WheelPrototype.h"

namespace Game {

void RegisterCarTypes(Engine::ComponentRegistry& r) {
    r.RegisterComponent<Car>();
    r.RegisterComponent<CarCollision>();
    r.RegisterComponent<CarFallChecker>();
    // CarSkeleton does not depend on content alone: CarWreck::Build also adds it straight from
    // code to each piece of a wreck.
    r.RegisterComponent<CarSkeleton>();
    r.RegisterComponent<ForwardDriveInput>();
    r.RegisterComponent<Health>();
    r.RegisterComponent<PlayerInput>();
    r.RegisterComponent<CarCreator>();
    r.RegisterComponent<CarRestarter>();
    r.RegisterComponent<Wheel>();
    r.RegisterComponent<WheelPrototype>();
    r.RegisterComponent<DirectionArrow>();
    r.RegisterComponent<EnemyArrowTip>();
    r.RegisterComponent<HealthBarDividersVisual>();
    r.RegisterComponent<HealthVisual>();
    r.RegisterComponent<HitVisualFx>();
    r.RegisterComponent<MaterialBlinkFX>();
    r.RegisterComponent<Trailer>();
    r.RegisterComponent<CarHitFlash>();
}

}  // namespace Game
