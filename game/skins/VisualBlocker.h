#pragma once
// On the root of every car look: paints the look black, for a locked skin on
// the preview stand and for a crushed car's wreck.
#include "engine/scene/Component.h"

namespace Game {

class VisualBlocker : public Engine::Component {
    WY_COMPONENT(VisualBlocker)

public:
    /// Sets "_BaseColor" to black on every mesh renderer of the entity and its children.
    void SetBlocked();
    bool IsBlocked() const { return _blocked; }
    /// The same painting for a look that carries no blocker.
    static void PaintBlack(Engine::Entity& root);

private:
    bool _blocked = false;
};

}  // namespace Game
