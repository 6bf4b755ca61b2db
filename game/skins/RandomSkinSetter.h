#pragma once
// Gives an entity (a zombie) one of several looks at random when it is
// created: the looks are child entities, exactly one of which stays active.
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace Game {

class RandomSkinSetter : public Engine::Component {
    WY_COMPONENT(RandomSkinSetter)

public:
    /// The chosen look's renderer (none while the current look is locked).
    Engine::MeshRenderer* Skin() const { return _renderer.Get(); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

private:
    std::vector<Engine::Ref<Engine::Entity>> _skins;  // one child entity per look
    Engine::Ref<Engine::Entity> _current;              // the look active in the template
    bool _isLockCurrent = false;                       // keep _current
    Engine::Ref<Engine::MeshRenderer> _renderer;
};

}  // namespace Game
