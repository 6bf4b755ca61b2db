/*
 * Saves the poses of children 0 and 1 in Awake and writes them back in Restart. Children are found
 * by index, so their order must not change in between.
 */
#include "game/cars/CarRestarter.h"

#include "engine/scene/Entity.h"

namespace Game {

void CarRestarter::Awake() {
    auto& e = GetEntity();
    if (e.ChildCount() >= 1) {
        auto& t = e.Child(0)->GetTransform();
        _carStartPos = t.Position();
        _carStartRot = t.Rotation();
    }
    _hasSecond = e.ChildCount() >= 2;
    if (_hasSecond) {
        auto& t = e.Child(1)->GetTransform();
        _miceStartPos = t.Position();
        _miceStartRot = t.Rotation();
    }
}

void CarRestarter::Restart() {
    auto& e = GetEntity();
    if (e.ChildCount() >= 1) e.Child(0)->GetTransform().SetPositionAndRotation(_carStartPos, _carStartRot);
    // A second child added after Awake has no saved pose and stays put.
    if (_hasSecond && e.ChildCount() >= 2) e.Child(1)->GetTransform().SetPositionAndRotation(_miceStartPos, _miceStartRot);
}

}  // namespace Game
