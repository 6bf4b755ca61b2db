/*
 * Turns anchors, pivot and offsets into a rectangle and a matrix to screen pixels, going down the
 * entity tree. LayoutAsRoot starts from a given frame, LayoutChildren hands it on, and Layout
 * places each element before its own children. Setters only store values, so their effect shows
 * after the next pass. The screen queries use the matrix and rectangle cached by the last one.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PortraitRect.h"
#include "engine/ui/SafeArea.h"

#include <algorithm>

namespace Engine {

void RectTransform::Visit(SettingsVisitor& v) {
    v.Field("_anchorMin", _anchorMin);
    v.Field("_anchorMax", _anchorMax);
    v.Field("_pivot", _pivot);
    v.Field("_anchoredPosition", _anchoredPosition);
    v.Field("_sizeDelta", _sizeDelta);
}

// With anchors 0 to 1 across a parent 400 px wide, a width of 300 stores a sizeDelta of -100.
void RectTransform::SetSize(Vec2 size) {
    Vec2 span{(_anchorMax.x - _anchorMin.x) * _parentRect.width, (_anchorMax.y - _anchorMin.y) * _parentRect.height};
    _sizeDelta = size - span;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    return Affine::Apply(glm::inverse(_localToScreen), screen);
}

void RectTransform::ScreenCorners(Vec2 out[4]) const {
    out[0] = ToScreen({_rect.x, _rect.y});
    out[1] = ToScreen({_rect.x + _rect.width, _rect.y});
    out[2] = ToScreen({_rect.x + _rect.width, _rect.y + _rect.height});
    out[3] = ToScreen({_rect.x, _rect.y + _rect.height});
}

// Takes the extremes of all four corners since rotation can put any of them outermost: a 100 px
// square turned 45 degrees gives a box about 141 px wide.
UiRect RectTransform::ScreenBounds() const {
    Vec2 c[4];
    ScreenCorners(c);
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    Vec2 inParent = Affine::Apply(glm::inverse(_parentToScreen), screen);
    // Moves by the difference from the current pivot point, so an animation offset already in it
    // is not added twice. Updating `_pivotPoint` lets a second call before the next layout start
    // from the new place.
    _anchoredPosition += inParent - _pivotPoint;
    _pivotPoint = inParent;
}

void RectTransform::Layout(const UiRect& parentRect, const glm::mat3& parentToScreen) {
    // Must come first: it can replace the anchors, pivot, position and size read below.
    if (PortraitRect* portrait = GetComponent<PortraitRect>(); portrait && portrait->Enabled()) portrait->Apply(*this);
    SafeArea* safe = GetComponent<SafeArea>();
    if (safe && !safe->Enabled()) safe = nullptr;
    const UiRect pr = safe ? safe->Confine(parentRect, parentToScreen) : parentRect;
    _parentRect = pr;
    _parentToScreen = parentToScreen;
    LayoutGroup* group = GetComponent<LayoutGroup>();
    if (group && !group->Enabled()) group = nullptr;
    if (group) {
        // A negative fitted size leaves that axis alone. Otherwise the anchor span is subtracted
        // here because it is added back when `size` is computed.
        Vec2 fit = group->FittedSize(*this, pr);
        if (fit.x >= 0) _sizeDelta.x = fit.x - (_anchorMax.x - _anchorMin.x) * pr.width;
        if (fit.y >= 0) _sizeDelta.y = fit.y - (_anchorMax.y - _anchorMin.y) * pr.height;
    }
    float ax0 = pr.x + _anchorMin.x * pr.width, ax1 = pr.x + _anchorMax.x * pr.width;
    float ay0 = pr.y + _anchorMin.y * pr.height, ay1 = pr.y + _anchorMax.y * pr.height;
    Vec2 size{ax1 - ax0 + _sizeDelta.x, ay1 - ay0 + _sizeDelta.y};
    _pivotPoint = {ax0 + (ax1 - ax0) * _pivot.x + _anchoredPosition.x + _animOffset.x,
                   ay0 + (ay1 - ay0) * _pivot.y + _anchoredPosition.y + _animOffset.y};
    _rect = {_pivotPoint.x - _pivot.x * size.x, _pivotPoint.y - _pivot.y * size.y, size.x, size.y};
    // A design size overrides anchors, pivot, anchoredPosition and sizeDelta; only the animation
    // offset still moves the element.
    if (safe && safe->DesignSize().x > 0 && safe->DesignSize().y > 0) {
        const Vec2 design = safe->DesignSize();
        _pivotPoint = pr.Center() + _animOffset;
        _rect = {_pivotPoint.x - design.x * 0.5f, _pivotPoint.y - design.y * 0.5f, design.x, design.y};
    }
    const Transform& t = GetEntity().GetTransform();
    Vec2 scale = Vec2{t.LocalScale().x, t.LocalScale().y} * _animScale;
    if (safe) scale *= safe->FitScale(_rect, _pivotPoint, pr);
    float angle = t.LocalEulerAngles().z;
    // Read from right to left: the pivot goes to the origin, scale and rotation apply there, then
    // it goes back and the parent's matrix follows. `_rect` itself stays unscaled.
    _localToScreen = parentToScreen * Affine::Translate(_pivotPoint) * Affine::Rotate(angle) * Affine::Scale(scale) *
                     Affine::Translate(-_pivotPoint);
    _laidOut = true;
    if (group) group->Arrange(*this, _rect);
    LayoutChildren(GetEntity(), _rect, _localToScreen);
}

void RectTransform::LayoutAsRoot(const UiRect& rect, const glm::mat3& toScreen) {
    _parentRect = rect;
    _parentToScreen = toScreen;
    _rect = rect;
    _pivotPoint = {rect.x + rect.width * _pivot.x, rect.y + rect.height * _pivot.y};
    _localToScreen = toScreen;
    _laidOut = true;
    if (LayoutGroup* group = GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange(*this, _rect);
    LayoutChildren(GetEntity(), _rect, _localToScreen);
}

void RectTransform::LayoutChildren(Entity& entity, const UiRect& rect, const glm::mat3& toScreen) {
    for (Entity* child : entity.Children()) {
        // A skipped child keeps the rectangle of its last layout, and so does its whole subtree.
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        // An entity without a RectTransform is transparent to layout: its children resolve against
        // the same frame.
        if (RectTransform* rt = child->GetComponent<RectTransform>()) rt->Layout(rect, toScreen);
        else LayoutChildren(*child, rect, toScreen);
    }
}

}  // namespace Engine
