/*
 * Looks up the other collider's entity; collider must not be null.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace Engine {

Entity& Collision::GetEntity() const { return collider->GetEntity(); }

}  // namespace Engine
