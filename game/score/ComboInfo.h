#pragma once
// One step of the combo table: from `Combo` scores in a row on, the next
// scored amount is multiplied by `Multiplier`, the next score must come within
// `ComboWindow` seconds, and the combo counter is tinted `IndicatorColor`.
#include "engine/content/SettingsVisitor.h"
#include "engine/math/Math.h"

namespace Game {

struct ComboInfo {
    int Combo = 0;
    int Multiplier = 1;
    float ComboWindow = 0;  // s
    Engine::Rgba IndicatorColor{0, 0, 0, 0};

    void Visit(Engine::SettingsVisitor& v) {
        v.Field("Combo", Combo, Engine::FieldDomain::AtLeast(0));
        v.Field("Multiplier", Multiplier, Engine::FieldDomain::AtLeast(0));
        v.Field("ComboWindow", ComboWindow, Engine::FieldDomain::AtLeast(0));
        v.Field("IndicatorColor", IndicatorColor);
    }
};

}  // namespace Game
