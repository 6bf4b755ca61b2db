/*
 * Stateless helpers for a divided bar: Positions computes the boundaries, Rebuild turns them into
 * divider entities, and Fill moves the slider.
 */
#include "game/economy/SteppedBar.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Game {

std::vector<float> SteppedBar::Positions(float width, int steps) {
    std::vector<float> out;
    // Width 100 in 4 steps gives 25, 50 and 75; one step or fewer gives none.
    for (int i = 1; i < steps; ++i) out.push_back(width * static_cast<float>(i) / static_cast<float>(steps));
    return out;
}

void SteppedBar::Rebuild(Engine::Scene& scene, Engine::RectTransform& holder, const Engine::Template* divider,
                          float width, int steps) {
    Engine::Entity& parent = holder.GetEntity();
    // A copy, so destroying children cannot disturb the list being walked.
    const std::vector<Engine::Entity*> old = parent.Children();
    for (Engine::Entity* child : old) scene.Destroy(*child);
    if (!divider) return;
    for (float x : Positions(width, steps))
        if (Engine::Entity* e = scene.Instantiate(*divider, &parent))
            if (auto* rect = e->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({x, 0});
}

void SteppedBar::Fill(Engine::TweenSystem* tweens, Engine::Slider& slider, float value, bool isSmooth, float duration) {
    // Also needed for an instant fill, or a running tween would overwrite the new value.
    if (tweens) tweens->KillByTarget(&slider);
    if (!isSmooth || !tweens) return slider.SetValue(value);
    // The tween keeps this raw pointer, so the slider's owner must kill it by target before the
    // slider goes, as HorizontalFillbox does in OnDestroy.
    Engine::Slider* s = &slider;
    tweens->To<float>([s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, value, duration)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(s);
}

}  // namespace Game
