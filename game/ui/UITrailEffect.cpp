/*
 * Builds a single sequence of wait, move, growth and self-destruction for one element. Setup
 * starts it, and Flight supplies the move: a plain world move, or a tween of the screen position
 * when the element has a RectTransform. The sequence is tied to this component, so OnDestroy can
 * stop it if the entity goes early.
 */
#include "game/ui/UITrailEffect.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSystem.h"

namespace Game {

void UITrailEffect::Visit(Engine::SettingsVisitor& v) {
    v.Field("_targetScale", _targetScale);
    v.Field("_moveDuration", _moveDuration, Engine::FieldDomain::AtLeast(0));
    v.Field("_scaleDuration", _scaleDuration, Engine::FieldDomain::AtLeast(0));
}

void UITrailEffect::Inject(Engine::Container& c) { _tweens = c.Resolve<Engine::TweenSystem>(); }

void UITrailEffect::OnDestroy() {
    if (Engine::TweenSystem* t = _tweens.Get()) t->KillByTarget(this);
}

Engine::Tween& UITrailEffect::Flight(Engine::TweenSystem& tweens, const Engine::Vec2& target) {
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return Engine::TransformTweens::Move(tweens, GetTransform(), {target.x, target.y, 0}, _moveDuration);
    // On a screen the element's place is its rectangle's: fly its pivot across
    // the screen. Until its first layout it stands where it was made, at its
    // parent's pivot.
    Engine::Ref<Engine::RectTransform> r(rect);
    // Start point in order of preference: the element's own screen position, its laid-out
    // parent's, then its anchored position. A rectangle that is gone yields zero.
    auto from = [r]() -> Engine::Vec2 {
        if (!r) return {};
        if (r->IsLaidOut()) return r->ScreenPosition();
        const Engine::Entity* parent = r->GetEntity().Parent();
        const auto* up = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
        return up && up->IsLaidOut() ? up->ScreenPosition() : r->AnchoredPosition();
    };
    // Steps that come before the first layout are skipped, while the tween's time runs on; the
    // element joins the path at the first step after it.
    return tweens.To<Engine::Vec2>(from, [r](Engine::Vec2 p) {
        if (r && r->IsLaidOut()) r->SetScreenPosition(p);
    }, target, _moveDuration);
}

void UITrailEffect::Setup(const Engine::Vec2& target, float delay) {
    Engine::TweenSystem* tweens = _tweens.Get();
    Engine::Transform& t = GetTransform();
    // With nothing to animate it, the element is removed at once instead of staying on show for
    // good.
    if (!tweens) {
        GetScene().Destroy(GetEntity());
        return;
    }
    Engine::Ref<UITrailEffect> self(this);
    auto& flight = tweens->CreateSequence();
    // With the default durations and a delay of 0.3 s, the move runs from 0.3 to 0.8 s, the growth
    // to 1.0 s, and then the entity is destroyed. Duration() gives 0.7 s, as it leaves out the
    // delay.
    flight.AppendInterval(delay)
        .Append(Flight(*tweens, target))
        .Append(Engine::TransformTweens::Scale(*tweens, t, _targetScale, _scaleDuration))
        .AppendCallback([self] {
            if (self) self->GetScene().Destroy(self->GetEntity());
        });
    flight.SetTarget(this);
}

}  // namespace Game
