/*
 * Builds the cars from their templates, then swaps in real wheels by going over each new car's
 * markers. An empty reference or a failed build is skipped, so the result can be shorter than
 * _cars.
 */
#include "game/cars/CarCreator.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "game/cars/WheelPrototype.h"

namespace Game {

void CarCreator::Visit(Engine::SettingsVisitor& v) {
    v.Field("_cars", _cars);
    v.Field("_wheelPrototype", _wheelPrototype);
}

std::vector<Engine::Entity*> CarCreator::CreateCar() {
    std::vector<Engine::Entity*> built;
    auto wheelTpl = _wheelPrototype.Get();
    if (!wheelTpl) LogWarning("No wheel template: wheel placeholders stay as they are");
    for (const auto& ref : _cars) {
        auto tpl = ref.Get();
        if (!tpl) continue;
        Engine::Entity* car = GetScene().Instantiate(*tpl);
        if (!car) continue;
        built.push_back(car);
        // Without a wheel template the car still counts as built, with its markers left in place.
        if (!wheelTpl) continue;
        for (WheelPrototype* marker : car->GetComponentsInChildren<WheelPrototype>(true)) {
            Engine::Entity& placeholder = marker->GetEntity();
            auto& pt = placeholder.GetTransform();
            Engine::Entity* wheel = GetScene().Instantiate(*wheelTpl, car, pt.Position(), pt.Rotation(), true);
            if (!wheel) continue;
            placeholder.SetParent(wheel, true);
            // Only the marker component goes; the placeholder entity stays as a child of the new
            // wheel.
            GetScene().Destroy(*marker);
        }
    }
    return built;
}

}  // namespace Game
