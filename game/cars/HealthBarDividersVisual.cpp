/*
 * Rebuilds a health bar's segment marks from the maximum health, once at Start and again on each
 * MaxAmountChanged. Each rebuild empties the container first, so it must hold nothing but marks,
 * and a missing health, bar or template leaves it empty.
 */
#include "game/cars/HealthBarDividersVisual.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/cars/Health.h"

namespace Game {

void HealthBarDividersVisual::Visit(Engine::SettingsVisitor& v) {
    v.Field("_dividerTemplate", _dividerTemplate);
    v.Field("_dividerStep", _dividerStep, Engine::FieldDomain::Above(0));
    v.Field("_bar", _bar);
    v.Field("_container", _container);
}

void HealthBarDividersVisual::Awake() {
    _health = GetEntity().GetComponentInParent<Health>();
    if (_health) _maxSub = _health->MaxAmountChanged.Subscribe([this] { SetupDividers(); });
}

void HealthBarDividersVisual::Start() { SetupDividers(); }

void HealthBarDividersVisual::OnDestroy() { _maxSub.Reset(); }

void HealthBarDividersVisual::SetupDividers() {
    Engine::Entity* container = _container.Get();
    if (!container) return;
    // Copied first, so the loop does not walk the child list while Destroy may be changing it.
    std::vector<Engine::Entity*> old(container->Children().begin(), container->Children().end());
    for (Engine::Entity* child : old) GetScene().Destroy(*child);
    if (!_health || !_bar || _dividerStep <= 0) return;
    auto tpl = _dividerTemplate.Get();
    if (!tpl) return;
    // The bar's edges about its pivot, which the marks' container shares.
    const Engine::Vec2 size = _bar->SizeDelta();
    const float left = -_bar->Pivot().x * size.x, right = left + size.x;
    const float n = _health->MaxAmount() / _dividerStep;
    // A step of 25 allows a maximum of up to 1025, where n is 41 and 40 marks are made; the
    // negated test also turns away NaN.
    if (!(n <= float(MAX_DIVIDERS + 1))) return;
    // No mark falls on the bar's ends: 100 health by 25 gives n = 4 and marks 1 to 3, at -50, 0
    // and 50 on a bar 200 wide with a centred pivot.
    for (int c = 1; float(c) < n; ++c) {
        const float x = left + (right - left) * float(c) / n;
        Engine::Entity* mark = GetScene().Instantiate(*tpl, container);
        if (!mark) continue;
        if (auto* rect = mark->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({x, 0});
        else
            mark->GetTransform().SetLocalPosition({x, 0, 0});
    }
}

std::vector<float> HealthBarDividersVisual::DividerPositions() const {
    std::vector<float> xs;
    if (Engine::Entity* container = _container.Get())
        for (Engine::Entity* child : container->Children()) {
            // Marks from before a rebuild can still be listed here while they await removal.
            if (child->IsDestroying()) continue;
            auto* rect = child->GetComponent<Engine::RectTransform>();
            xs.push_back(rect ? rect->AnchoredPosition().x : child->GetTransform().LocalPosition().x);
        }
    return xs;
}

}  // namespace Game
