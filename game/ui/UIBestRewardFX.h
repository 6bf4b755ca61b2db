#pragma once
// The best reward above the chests grid: its label fades out, the rays behind
// it fade in and its icon slides to the middle once it is won. Real time.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Graphic;
class Label;
class RectTransform;
class TweenSystem;
class UIImage;
}  // namespace Engine

namespace Game {

class UIBestRewardFX : public Engine::Component {
    WY_COMPONENT(UIBestRewardFX)

public:
    void ShowEffect();
    void Reset();

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void OnDisable() override;

private:
    void Remember();
    void Fade(Engine::Ref<Engine::Graphic> graphic, float alpha);

    Engine::Ref<Engine::RectTransform> _iconTransform;
    Engine::Ref<Engine::UIImage> _raysImage;
    Engine::Ref<Engine::Label> _bestLabel;
    float _fadeDuration = 0.25f;  // s
    float _moveDuration = 0.5f;   // s
    Engine::Vec2 _iconStartPos{0, 0};
    bool _remembered = false;
    Engine::Ref<Engine::TweenSystem> _tweens;
};

}  // namespace Game
