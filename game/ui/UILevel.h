#pragma once
// The level label of the match: _prefix followed by the number of the level
// being played ("Level: 4"), set when the scene starts and at every level the
// level system loads; the number is the one announced with the level, not the
// saved one, which a start advances right after choosing.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Label;
}

namespace Game {

class LevelSystem;

class UILevel : public Engine::Component {
    WY_COMPONENT(UILevel)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string Text() const;

private:
    void Refresh();

    std::string _prefix = "Level: ";
    Engine::Ref<Engine::Label> _text;  // on its own entity
    Engine::Ref<LevelSystem> _levelSystem;
    Engine::Subscription _loadedSub;
    bool _announced = false;  // a level was announced since the label woke
};

}  // namespace Game
