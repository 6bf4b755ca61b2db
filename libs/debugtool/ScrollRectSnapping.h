#pragma once
// On the bar's scroll list: after a drag ends (and when enabled) the list
// glides to the nearest position that shows whole widgets.
#include "engine/events/Subscription.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class ScrollView;
}

namespace Velmor::DebugTool {

class MainView;

class ScrollRectSnapping : public Engine::Component {
    WY_COMPONENT(ScrollRectSnapping)
public:
    static constexpr float START_DELAY = 0.2f;  // s of game time before the list goes to its start

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    /// The normalised position to snap to from `position` with `widgets` on the
    /// bar: 0 with fewer than three (counted in pairs on a horizontal bar), else
    /// the nearest of i / (n − 2), the lower of two equally near.
    static float SnapTarget(int widgets, bool horizontal, float position);
    void Snap();

private:
    float Position() const;
    void SetPosition(float p);
    Engine::Routine Glide(float to);
    Engine::Routine GoToStart();

    float _snappingDuration = 0.1f;  // s of game time
    Engine::Ref<Engine::ScrollView> _scrollRect;
    Engine::Ref<MainView> _mainView;
    Engine::RoutineHandle _snappingRoutine;
    Engine::Subscription _dragEnd;
};

}  // namespace Velmor::DebugTool
