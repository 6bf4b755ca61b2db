#pragma once
// A small effect a widget plays on a screen (a pulse, a shine, a wobble):
// played, and reset either at once or animated back.
#include "engine/scene/Component.h"

namespace Game {

class UIEffect : public Engine::Component {
public:
    /// The name content errors use for any effect.
    static constexpr std::string_view TYPE = "UIEffect";

    virtual void Play() = 0;
    virtual void Reset(bool isInstant) = 0;
};

}  // namespace Game
