#pragma once
// The menu's stand: shows the look of a car template under `_skinPoint`,
// painted black when the skin is locked. Exactly one look stands at a time.
#include "engine/scene/Component.h"

namespace Engine {
class Template;
}

namespace Game {

class CarSkin;

class SkinPreview : public Engine::Component {
    WY_COMPONENT(SkinPreview)

public:
    /// Shows the look of a car template (nothing when it has no VisualContainer look).
    void ChangeSkin(const Engine::Template& carTemplate, bool isBlocked);
    /// The same for a car skin: its car template, locked while it is not owned.
    void ChangeSkin(const CarSkin& skin);
    Engine::Entity* Shown() const { return _currentSkin.Get(); }

    void Visit(Engine::SettingsVisitor& v) override;

private:
    Engine::Ref<Engine::Entity> _skinPoint;  // where the look is placed (this entity when unset)
    Engine::Ref<Engine::Entity> _currentSkin;
};

}  // namespace Game
