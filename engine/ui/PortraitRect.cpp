/*
 * Exchanges layout values with an element's RectTransform when the screen changes shape.
 * RectTransform::Layout calls Apply at the start of a pass, and one Swap serves both directions,
 * because swapping twice restores both sides. A square screen, or a scene without a UiSystem,
 * counts as landscape.
 */
#include "engine/ui/PortraitRect.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <utility>

namespace Engine {

void PortraitRect::Visit(SettingsVisitor& v) {
    v.Field("_anchorMin", _anchorMin);
    v.Field("_anchorMax", _anchorMax);
    v.Field("_pivot", _pivot);
    v.Field("_anchoredPosition", _anchoredPosition);
    v.Field("_sizeDelta", _sizeDelta);
}

void PortraitRect::Apply(RectTransform& rect) {
    UiSystem* ui = UiSystem::Of(GetScene());
    const bool portrait = ui && ui->ScreenSize().y > ui->ScreenSize().x;
    // Swaps only on a change of shape; swapping on each pass would flip the values back every
    // frame.
    if (portrait == _inPortrait) return;
    Swap(rect);
    _inPortrait = portrait;
}

void PortraitRect::Swap(RectTransform& rect) {
    // `theirs` is taken by value because the getters return references to the very fields that
    // `set` overwrites.
    auto swap = [](Vec2& mine, Vec2 theirs, auto set) {
        if (mine.x == UNSET) return;
        set(mine);
        mine = theirs;
    };
    swap(_anchorMin, rect.AnchorMin(), [&](Vec2 v) { rect.SetAnchorMin(v); });
    swap(_anchorMax, rect.AnchorMax(), [&](Vec2 v) { rect.SetAnchorMax(v); });
    swap(_pivot, rect.Pivot(), [&](Vec2 v) { rect.SetPivot(v); });
    swap(_anchoredPosition, rect.AnchoredPosition(), [&](Vec2 v) { rect.SetAnchoredPosition(v); });
    swap(_sizeDelta, rect.SizeDelta(), [&](Vec2 v) { rect.SetSizeDelta(v); });
}

}  // namespace Engine
