#pragma once
// How a view appears or disappears: a fade, a scale from (or to) `_scale`,
// a slide from (or to) `_offset`, over `_duration` seconds of real time.
// A duration of 0 makes the change instant.
#include "engine/tween/Easing.h"

namespace Engine {

struct ViewAnimation {
    bool _fade = true;
    bool _scaleEnabled = true;
    float _scale = 0.85f;        // the hidden end's scale factor
    Vec2 _offset{0, 0};          // px, the hidden end's offset
    float _duration = 0.25f;     // s of real time
    Ease _ease = Ease::OutCubic;
    void Visit(SettingsVisitor& v);
};

}  // namespace Engine
