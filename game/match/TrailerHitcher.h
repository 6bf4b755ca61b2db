#pragma once
// Hangs a trailer behind the player's car in this arena. The trailer is made
// once from _trailerTemplate below this entity (so it goes with the level) and
// hitched as soon as a new player's car stands on the ground; the car's death
// lets it go, and a car given by a second chance gets it back.
#include "engine/content/Template.h"
#include "engine/events/Subscription.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Game {

class Car;
class CarsHolder;
class Trailer;

class TrailerHitcher : public Engine::Component {
    WY_COMPONENT(TrailerHitcher)
public:
    Trailer* GetTrailer() const { return _trailer.Get(); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnPlayerChanged(Engine::Entity& player);
    Engine::Routine HitchOnceGrounded(Engine::Ref<Car> car);
    Trailer* MakeTrailer(const Car& car);

    Engine::TemplateRef _trailerTemplate;
    Engine::Ref<CarsHolder> _carsHolder;
    Engine::Container* _container = nullptr;
    Engine::Ref<Trailer> _trailer;
    Engine::Subscription _playerSub;
    Engine::Subscription _diedSub;
    Engine::RoutineHandle _hitching;
};

}  // namespace Game
