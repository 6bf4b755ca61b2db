/*
 * Exposes a car skin's look and stat levels to a settings visitor, after the base skin's own
 * fields.
 */
#include "game/skins/CarSkin.h"

#include "engine/content/SettingsVisitor.h"

namespace Game {

void CarSkin::Visit(Engine::SettingsVisitor& v) {
    Skin::Visit(v);
    v.Field("_icon", _icon);
    v.Field("_skinObject", _skinObject);
    // Level 0 gives a stat's minimum and SCALE its maximum.
    v.Range("_healthParam", _healthParam, 0, SCALE, Engine::FIELD_DEBUG);
    v.Range("_speedParam", _speedParam, 0, SCALE, Engine::FIELD_DEBUG);
    v.Range("_controlParam", _controlParam, 0, SCALE, Engine::FIELD_DEBUG);
    v.Range("_massParam", _massParam, 0, SCALE, Engine::FIELD_DEBUG);
}

}  // namespace Game
