#pragma once
// A bar showing progress from 0 to 1 (loading, fillbox): `_fill` is a UIImage
// with a fill method (its fill amount follows) or a plain element (its right
// anchor follows).
#include "engine/tween/Easing.h"
#include "engine/scene/Component.h"

namespace Engine {

class ProgressBar : public Component {
    WY_COMPONENT(ProgressBar)
public:
    void Visit(SettingsVisitor& v) override;
    void Awake() override { ApplyLook(); }

    float Value() const { return _value; }
    void SetValue(float v);

private:
    void ApplyLook();

    float _value = 0;  // 0..1
    Ref<Entity> _fill;
};

}  // namespace Engine
