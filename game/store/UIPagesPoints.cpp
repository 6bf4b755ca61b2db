/*
 * Builds a row of page points and slides a cursor between them by changing its parent. SetWidgets
 * has to run before SetPage, which puts the cursor into the new point at once but offsets it back
 * to where it was seen; Update then shrinks that offset to zero.
 */
#include "game/store/UIPagesPoints.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void UIPagesPoints::Visit(Engine::SettingsVisitor& v) {
    v.Field("_point", _point);
    v.Field("_cursor", _cursor);
    v.Field("_pointsContent", _pointsContent);
    v.Field("_cursorMovingDuration", _cursorMovingDuration, Engine::FieldDomain::AtLeast(0));
}

void UIPagesPoints::SetWidgets(int count) {
    Engine::Entity* content = _pointsContent.Get();
    if (!content) return;
    // The cursor rides in a point: keep it out of the points that go.
    if (Engine::RectTransform* cursor = _cursor.Get()) cursor->GetEntity().SetParent(&GetEntity(), false);
    // The children are copied first so that the loop does not walk a list that Destroy may change.
    std::vector<Engine::Entity*> old(content->Children().begin(), content->Children().end());
    for (Engine::Entity* child : old) GetScene().Destroy(*child);
    _points.clear();
    auto tpl = _point.Get();
    if (!tpl) return;
    for (int i = 0; i < count; ++i)
        if (Engine::Entity* point = GetScene().Instantiate(*tpl, content)) {
            point->SetName("PagePoint" + std::to_string(i));
            _points.emplace_back(point);
        }
}

int UIPagesPoints::PointCount() const { return static_cast<int>(_points.size()); }

int UIPagesPoints::CursorPoint() const {
    const Engine::RectTransform* cursor = _cursor.Get();
    if (!cursor) return -1;
    // An empty reference is ruled out first, or its null would match a cursor that has no parent.
    for (size_t i = 0; i < _points.size(); ++i)
        if (_points[i] && cursor->GetEntity().Parent() == _points[i].Get()) return static_cast<int>(i);
    return -1;
}

void UIPagesPoints::SetPage(int page) {
    Engine::RectTransform* cursor = _cursor.Get();
    if (!cursor || page < 0 || page >= PointCount()) return;
    Engine::Entity* point = _points[static_cast<size_t>(page)].Get();
    if (!point) return;
    // Where the cursor stands now, seen from its new point (points share a parent).
    Engine::Vec2 offset{0, 0};
    const auto* oldPoint = cursor->GetEntity().Parent() ? cursor->GetEntity().Parent()->GetComponent<Engine::RectTransform>() : nullptr;
    const auto* newPoint = point->GetComponent<Engine::RectTransform>();
    // With points at x 0 and 30, a cursor resting in the first gets offset -30 in the second. Its
    // own position is added so that a move cut short goes on from where it stands. Without a
    // sibling point to come from, the offset stays zero and the cursor jumps.
    if (oldPoint && newPoint && oldPoint != newPoint && oldPoint->GetEntity().Parent() == point->Parent())
        offset = oldPoint->Rect().Min() - newPoint->Rect().Min() + cursor->AnchoredPosition();
    cursor->GetEntity().SetParent(point, false);
    cursor->SetAnchoredPosition(offset);
    _from = offset;
    _moveStarted = GetScene().GetTime().RealNow();
}

void UIPagesPoints::Update() {
    Engine::RectTransform* cursor = _cursor.Get();
    if (_moveStarted < 0 || !cursor) return;
    // A duration of 0 gives t = 1 and avoids the division; with 0.2 s, 0.05 s in, t is 0.25 and an
    // offset of -30 has shrunk to -22.5.
    const float t = _cursorMovingDuration > 0
                        ? Engine::Math::Clamp01((GetScene().GetTime().RealNow() - _moveStarted) / _cursorMovingDuration)
                        : 1.0f;
    cursor->SetAnchoredPosition(_from * (1 - t));
    if (t >= 1) _moveStarted = -1;
}

}  // namespace Game
