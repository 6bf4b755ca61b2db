#include "game/ui/UITrailEffect.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSystem.h"

namespace Game {

void UITrailEffect::Visit(Engine::SettingsVisitor& v) {
    v.Field("_targetScale", _targetScale);
    v.Field("_moveDuration", _moveDuration);
    v.Field("_scaleDuration", _scaleDuration);
}

void UITrailEffect::Inject(Engine::Container& c) { _tweens = c.Resolve<Engine::TweenSystem>(); }

void UITrailEffect::OnDestroy() {
    if (Engine::TweenSystem* t = _tweens.Get()) t->KillByTarget(this);
}

void UITrailEffect::Setup(const Engine::Vec2& target, float delay) {
    Engine::TweenSystem* tweens = _tweens.Get();
    Engine::Transform& t = GetTransform();
    if (!tweens) {
        GetScene().Destroy(GetEntity());
        return;
    }
    Engine::Ref<UITrailEffect> self(this);
    auto& flight = tweens->CreateSequence();
    flight.AppendInterval(delay)
        .Append(Engine::TransformTweens::Move(*tweens, t, {target.x, target.y, 0}, _moveDuration))
        .Append(Engine::TransformTweens::Scale(*tweens, t, _targetScale, _scaleDuration))
        .AppendCallback([self] {
            if (self) self->GetScene().Destroy(self->GetEntity());
        });
    flight.SetTarget(this);
}

}  // namespace Game
