#pragma once
// On the root of every car template: the template of the car's look (its
// body meshes without physics or behaviour), which the preview stand shows
// and a crushed car leaves behind as its wreck.
#include "engine/content/Template.h"
#include "engine/scene/Component.h"

namespace Game {

class VisualContainer : public Engine::Component {
    WY_COMPONENT(VisualContainer)

public:
    const Engine::TemplateRef& Visual() const { return _visual; }
    void SetVisual(Engine::TemplateRef visual) { _visual = std::move(visual); }
    void Visit(Engine::SettingsVisitor& v) override;

private:
    Engine::TemplateRef _visual;
};

}  // namespace Game
