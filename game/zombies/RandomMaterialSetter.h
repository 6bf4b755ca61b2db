#pragma once
// Gives a renderer one of several materials at random when it is created.
#include "engine/render/Material.h"
#include "game/zombies/Hazard.h"

#include <vector>

namespace Engine {
class RendererComponent;
}

namespace Game {

class RandomMaterialSetter : public Hazard {
    WY_COMPONENT(RandomMaterialSetter)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

private:
    Engine::Ref<Engine::Entity> _renderer;  // the renderer's entity (this one when unset)
    std::vector<Engine::Material> _materials;
};

}  // namespace Game
