#pragma once
// The base of an arena's hazards and decorations: each tells the match's
// ZombieEvents when it comes into play.
#include "engine/scene/Component.h"

namespace Game {

class ZombieEvents;

class Hazard : public Engine::Component {
public:
    void Inject(Engine::Container& c) override;
    void Start() override;

protected:
    ZombieEvents* Events() const { return _events; }

private:
    ZombieEvents* _events = nullptr;
};

}  // namespace Game
