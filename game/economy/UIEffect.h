#pragma once
// What every small interface effect offers the screens that hold it: start it
// (DoEffect) and put its element back (Reset, at once or animated), without
// knowing which effect it is. The tweens run on the game clock and carry the
// effect as their target, so a reset or the element's end stops them.
// The fillbox's bar plays a list of them while the box is full; the effects
// themselves (move, scale, shake) live with the screens in game/ui.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace Engine {
class RectTransform;
class TweenSystem;
}  // namespace Engine

namespace Game {

class UIEffect : public Engine::Component {
public:
    /// The name content errors use for any effect.
    static constexpr std::string_view TYPE = "UIEffect";

    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnDestroy() override;

    virtual void DoEffect() = 0;
    virtual void Reset(bool isInstant) = 0;

protected:
    Engine::TweenSystem* Tweens() const;
    /// Stops this effect's tweens where they are (no completion).
    void KillTweens();

    Engine::Ref<Engine::RectTransform> _rectTransform;  // its own

private:
    Engine::Ref<Engine::TweenSystem> _tweens;
};

}  // namespace Game
