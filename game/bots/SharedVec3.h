#pragma once
// The tree's shared position variables (the "Target" the selectors write and
// MoveToPosition drives to).
#include "engine/bt/SharedRef.h"

namespace Game {

using SharedVec3 = Engine::SharedVariable<Engine::Vec3>;
using SharedVec3Ref = Engine::SharedRef<SharedVec3>;

}  // namespace Game
