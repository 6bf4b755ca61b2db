/*
 * Works out the free part of a parent, the design size for the screen's shape, and the scale that
 * fits an element in. RectTransform::Layout uses them in that order, passing the confined
 * rectangle back to FitScale as `room`. Nothing is cached, so a changed screen counts from the
 * next pass.
 */
#include "engine/ui/SafeArea.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine {

void SafeArea::Visit(SettingsVisitor& v) {
    v.Field("_fit", _fit);
    v.Range("_margin", _margin, 0.0f, 1000.0f);
    v.Field("_designSize", _designSize);
    v.Field("_portraitDesignSize", _portraitDesignSize);
}

Vec2 SafeArea::DesignSize() const {
    // Both sides must be positive for the portrait size to count.
    if (_portraitDesignSize.x <= 0 || _portraitDesignSize.y <= 0) return _designSize;
    const UiSystem* ui = UiSystem::Of(GetScene());
    return ui && ui->ScreenSize().y > ui->ScreenSize().x ? _portraitDesignSize : _designSize;
}

UiRect SafeArea::Confine(const UiRect& parentRect, const glm::mat3& parentToScreen) const {
    UiSystem* ui = UiSystem::Of(GetScene());
    if (!ui) return parentRect;
    const UiRect safe = ui->SafeRect();
    const glm::mat3 toParent = glm::inverse(parentToScreen);
    const Vec2 a = Affine::Apply(toParent, safe.Min()), b = Affine::Apply(toParent, safe.Max());
    const UiRect inParent{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    const UiRect confined = parentRect.Intersect(inParent);
    return confined.Empty() ? parentRect : confined;
}

float SafeArea::FitScale(const UiRect& rect, Vec2 pivot, const UiRect& room) const {
    constexpr float SLACK = 0.5f;  // px of rounding that is not an overflow
    if (!_fit) return 1;
    // The margin matters only once something overflows; a rectangle that exactly fills the room
    // keeps scale 1.
    if (room.Holds(rect, SLACK)) return 1;
    // Each side of the element, seen from the pivot, against the room left on that side.
    float scale = 1;
    // A 1920 px wide element centred in a 1080 px room with margin 24 reaches 960 where 516 is
    // free, giving 0.5375. The tightest side wins.
    auto side = [&](float reach, float room) {
        if (reach > 0.001f && room > 0) scale = std::min(scale, room / reach);
    };
    side(pivot.x - rect.x, pivot.x - (room.x + _margin));
    side(rect.x + rect.width - pivot.x, room.x + room.width - _margin - pivot.x);
    side(pivot.y - rect.y, pivot.y - (room.y + _margin));
    side(rect.y + rect.height - pivot.y, room.y + room.height - _margin - pivot.y);
    return std::max(scale, 0.05f);
}

}  // namespace Engine
