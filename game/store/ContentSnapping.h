#pragma once
// Turns the store's horizontal scroll view of pages into a paged carousel.
// After a drag ends it waits `_waitingAfterDrag` seconds, then glides over
// `_snappingDuration` seconds to the page next to the one the drag began on,
// in the direction of the drag's last movement (left: the next page), or
// back to that page when the finger had stopped; a swipe that turned the
// page during the drag has chosen it already, and the view settles there.
// A drag that begins while the view still waits or glides begins on the page
// it is heading to, so every flick turns one page; past either end it stays.
// Then it opens that page in the store and moves the page points' cursor. A page opened otherwise (the
// page buttons, a swipe) glides the view there too. Times are real seconds.
#include "engine/events/Subscription.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class ScrollView;
}

namespace Game {

class UIPagesPoints;
class UISkinStorePage;

class ContentSnapping : public Engine::Component {
    WY_COMPONENT(ContentSnapping)

public:
    float NormalizePosition() const;
    void SetNormalizePosition(float x);

    void CalculateValues();
    /// The snap position nearest the view (the lower page wins a tie).
    float CalculateSnappingVal() const;
    /// The snap position of a page; the nearest one for a page that does not exist.
    float CalculateSnappingVal(int widgetNum) const;
    /// The page whose snap position the view is nearest to.
    int NearestPage() const;
    /// The page a drag that began on `fromPage` and ended with this last movement settles on
    /// (held to the first and last pages).
    int PageAfterDrag(int fromPage, float deltaX) const;
    void SetPage();
    int ClampPage(int page) const;
    const std::vector<float>& Values() const { return _values; }
    bool IsSnapping() const { return _snappingRoutine.IsRunning() || _waitingRoutine.IsRunning(); }

    /// What the scroll view reports (public for the tests that play a drag without one).
    void OnDragBegan();
    void OnDragEnded(float deltaX);

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Snap(float endVal);
    Engine::Routine WaitingAndSnap();
    Engine::Routine ResetAtEndOfFrame();
    void OnPageOpened(int page);

    float _snappingDuration = 0.1f;  // s
    int _widgetsLen = 3;             // pages
    Engine::Ref<UIPagesPoints> _pages;
    float _waitingAfterDrag = 0.5f;  // s
    std::vector<float> _values;
    Engine::Ref<Engine::ScrollView> _scrollRect;
    Engine::RoutineHandle _snappingRoutine, _waitingRoutine;
    Engine::Ref<UISkinStorePage> _page;
    int _dragStartPage = 0;
    int _headingPage = 0;      // where the view settles once it stops moving
    int _openAtDragBegin = 0;  // the store's open page when the drag began
    int _turnDuringDrag = 0;   // -1, +1: a swipe turned the page that way during the drag
    bool _dragging = false;
    Engine::Subscription _dragBeganSub, _dragEndedSub, _pageSub;
};

}  // namespace Game
