/*
 * Turns the progress handler's show and hide events into a tweened sprite colour, and places the
 * sprite each frame while a target is held. Start subscribes and makes the sprite transparent; a
 * show event stores the target and starts the fade, a hide event drops it and fades out. Both
 * events stop the sprite's running tweens first, so two never drive its colour together.
 */
#include "game/cars/DirectionArrow.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Entity.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/cars/Car.h"
#include "game/flow/ProgressHandler.h"

#include <cmath>

namespace Game {

void DirectionArrow::Visit(Engine::SettingsVisitor& v) {
    v.Field("_arrow", _arrow);
    v.Field("_radius", _radius);
    v.Field("_firstColor", _firstColor);
    v.Field("_secondColor", _secondColor);
    v.Field("_fadingDuration", _fadingDuration, Engine::FieldDomain::AtLeast(0));
    v.Field("_colorSwitchingDuration", _colorSwitchingDuration, Engine::FieldDomain::AtLeast(0));
}

void DirectionArrow::Inject(Engine::Container& c) {
    _progressHandler = c.Resolve<ProgressHandler>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void DirectionArrow::Awake() {
    _car = GetEntity().GetComponentInParent<Car>();
    if (!_arrow) _arrow = GetComponent<Engine::SpriteRenderer>();  // the sprite on its own entity by default
}

void DirectionArrow::Start() {
    if (_progressHandler) {
        _subs.push_back(_progressHandler->ArrowShowed.Subscribe([this](Engine::Entity& t) { OnShowed(t); }));
        _subs.push_back(_progressHandler->ArrowHided.Subscribe([this] { OnHided(); }));
    }
    if (Engine::SpriteRenderer* arrow = _arrow.Get()) {
        Engine::Rgba c = arrow->Color();
        c.a = 0;
        arrow->SetColor(c);
    }
}

void DirectionArrow::OnDestroy() {
    // The fade's completion callback captures this component, so its tweens are stopped before it
    // goes.
    StopTweens();
    _subs.clear();
}

void DirectionArrow::StopTweens() {
    if (_tweens && _arrow) _tweens->KillByTarget(_arrow.Get());
}

void DirectionArrow::ColorTo(const Engine::Rgba& color, float duration) {
    Engine::SpriteRenderer* arrow = _arrow.Get();
    if (!arrow) return;
    if (!_tweens) {
        arrow->SetColor(color);
        return;
    }
    Engine::ColorTweens::To(*_tweens, *arrow, color, duration).SetEase(Engine::Ease::Linear);
}

void DirectionArrow::OnShowed(Engine::Entity& target) {
    // Only the player's car points the way.
    if (!_car || !_car->IsPlayer()) return;
    _target = &target;
    StopTweens();
    Engine::SpriteRenderer* arrow = _arrow.Get();
    // With no tween system the arrow takes its first colour at once and does not pulse.
    if (!arrow || !_tweens) return ColorTo(_firstColor, 0);
    Engine::ColorTweens::To(*_tweens, *arrow, _firstColor, _fadingDuration)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this, arrow] {
            // Chained on completion so the pulse starts from the full first colour; Yoyo runs it
            // back and forth until StopTweens ends it.
            Engine::ColorTweens::To(*_tweens, *arrow, _secondColor, _colorSwitchingDuration)
                .SetEase(Engine::Ease::Linear)
                .SetLoops(Engine::Tween::INFINITE_LOOPS, Engine::LoopType::Yoyo);
        });
}

void DirectionArrow::OnHided() {
    StopTweens();
    _target = {};
    if (Engine::SpriteRenderer* arrow = _arrow.Get()) {
        // Starts from the colour shown now, perhaps halfway through a pulse, so only the alpha
        // changes during the fade.
        Engine::Rgba c = arrow->Color();
        c.a = 0;
        ColorTo(c, _fadingDuration);
    }
}

void DirectionArrow::Update() {
    Engine::Entity* target = _target.Get();
    if (!target || !_car) return;
    const Engine::Vec3 from = _car->GetTransform().Position();
    Engine::Vec3 d = target->GetTransform().Position() - from;
    d.y = 0;
    // A target right above or below the car gives no direction, and normalizing a zero vector
    // would yield NaN; the arrow keeps its last pose.
    if (glm::length(d) < 1e-4f) return;
    d = glm::normalize(d);
    // The 90 degrees about x lay the sprite flat, and the last angle turns it to the target: one
    // straight along +z gives atan2(1, 0), 90 degrees.
    GetTransform().SetPositionAndRotation(from + d * _radius + Engine::Vec3{0, LIFT, 0},
                                          Engine::Math::Euler(90, 0, std::atan2(d.z, d.x) * 57.29578f));
}

}  // namespace Game
