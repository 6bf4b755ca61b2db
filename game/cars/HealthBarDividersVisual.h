#pragma once
// The segment marks of a health bar: one every _dividerStep hit points of the
// car's maximum health, rebuilt when the maximum changes. A bar that would need
// more than MAX_DIVIDERS marks (a car made all but immortal) shows none: that
// many would only blacken the bar.
#include "engine/content/Template.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
}

namespace Game {

class Health;

class HealthBarDividersVisual : public Engine::Component {
    WY_COMPONENT(HealthBarDividersVisual)

public:
    static constexpr int MAX_DIVIDERS = 40;

    void SetupDividers();
    /// The marks' x positions in the container, px, left to right.
    std::vector<float> DividerPositions() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::TemplateRef _dividerTemplate;
    float _dividerStep = 25;  // hit points per segment
    Engine::Ref<Engine::RectTransform> _bar;
    Engine::Ref<Engine::Entity> _container;

    Engine::Ref<Health> _health;
    Engine::Subscription _maxSub;
};

}  // namespace Game
