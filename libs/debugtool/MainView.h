#pragma once
// The bar on one edge: the widgets marked for it in a scroll list. Shown, it
// slides in to its edge; "minimal", it slides out past the edge (its handle
// still peeking in); hidden, it is gone.
#include "engine/content/FieldCodec.h"
#include "engine/math/Math.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "libs/debugtool/View.h"

namespace Engine {
class RectTransform;
class ScrollView;
}  // namespace Engine

namespace Velmor::DebugTool {

class FullView;

enum class OrientationMode { Hor = 0, Vert = 1 };

class MainView : public View {
    WY_COMPONENT(MainView)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

    int WidgetsLen() const override;
    bool IsReversed() const { return _isReversed; }
    OrientationMode Orientation() const { return _orientation; }
    /// Where the bar sits slid out: a bar's height (or width) past its edge,
    /// towards negative coordinates when reversed.
    Engine::Vec2 HiddenPosition() const;
    bool IsShown() const;

    void ShowFull() override;
    void ShowMinimal() override;
    void Hide() override;
    /// Moves every widget marked for the bar into it.
    void LoadWidgets();
    /// Lays the UI out now and scrolls the list to its start.
    void AlignWidgets();
    Engine::ScrollView* ScrollRect() const { return _scrollRect.Get(); }

private:
    void Slide(Engine::Vec2 to);
    Engine::Routine Animation(Engine::Vec2 to);

    Engine::Ref<Engine::Entity> _content;
    OrientationMode _orientation = OrientationMode::Hor;
    Engine::Ref<FullView> _fullView;
    bool _isReversed = false;
    Engine::Ref<Engine::ScrollView> _scrollRect;
    Engine::Ref<Engine::Entity> _child;
    Engine::Ref<Engine::RectTransform> _view;
    Engine::RoutineHandle _animationRoutine;
    float _animationDuration = 0.1f;  // s of real time
};

}  // namespace Velmor::DebugTool

WY_ENUM(Velmor::DebugTool::OrientationMode, "Hor", "Vert")
