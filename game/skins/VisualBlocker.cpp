/*
 * Paints a whole look black through one colour property; SetBlocked also remembers it, and nothing
 * here undoes either.
 */
#include "game/skins/VisualBlocker.h"

#include "engine/scene/Entity.h"
#include "game/skins/MeshPaint.h"

namespace Game {

void VisualBlocker::SetBlocked() {
    _blocked = true;
    PaintBlack(GetEntity());
}

void VisualBlocker::PaintBlack(Engine::Entity& root) { MeshPaint::SetColorInTree(root, "_BaseColor", Engine::Rgba::Black()); }

}  // namespace Game
