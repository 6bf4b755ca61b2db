#pragma once
// The page points under the store's pages: one point per page, and a cursor
// that moves into the open page's point over `_cursorMovingDuration` seconds
// (real time).
#include "engine/content/Template.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Game {

class UIPagesPoints : public Engine::Component {
    WY_COMPONENT(UIPagesPoints)

public:
    void SetWidgets(int count);
    void SetPage(int page);
    int PointCount() const;
    /// The point the cursor sits in, or -1.
    int CursorPoint() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Update() override;

private:
    Engine::TemplateRef _point;
    Engine::Ref<Engine::RectTransform> _cursor;
    Engine::Ref<Engine::Entity> _pointsContent;
    float _cursorMovingDuration = 0.2f;  // s
    std::vector<Engine::Ref<Engine::Entity>> _points;
    Engine::Vec2 _from{0, 0};
    float _moveStarted = -1;  // real s; below 0: still
};

}  // namespace Game
