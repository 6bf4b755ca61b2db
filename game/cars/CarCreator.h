#pragma once
// A builder's tool, not used at run time: instantiates car templates and wraps
// each wheel placeholder (WheelPrototype) in an instance of the wheel template
// at the placeholder's pose, the placeholder moved under the new wheel.
#include "engine/content/Template.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Game {

class CarCreator : public Engine::Component {
    WY_COMPONENT(CarCreator)

public:
    /// Builds every car of `_cars`; returns their roots.
    std::vector<Engine::Entity*> CreateCar();
    void SetCars(std::vector<Engine::TemplateRef> cars, Engine::TemplateRef wheelPrototype) {
        _cars = std::move(cars);
        _wheelPrototype = std::move(wheelPrototype);
    }

    void Visit(Engine::SettingsVisitor& v) override;

private:
    std::vector<Engine::TemplateRef> _cars;
    Engine::TemplateRef _wheelPrototype;
};

}  // namespace Game
