#pragma once
// Activates its entity's first child when it is created (content that keeps
// a heavy child switched off until the level runs).
#include "game/zombies/Hazard.h"

namespace Game {

class ChildEnablerOnAwake : public Hazard {
    WY_COMPONENT(ChildEnablerOnAwake)
public:
    void Awake() override {
        if (GetEntity().ChildCount() > 0) GetEntity().Child(0)->SetActive(true);
    }
};

}  // namespace Game
