/*
 * Turns a scene's canvases into a draw list and the states of one pointer into presses, clicks and
 * drags on widgets. Drawing and hit testing walk the entity trees in the same order, so of several
 * elements at a point the last one found wins. In a frame, BeginFrame routes the pointer state if
 * there is one, and AfterLateUpdate then lays out the canvases and may fill the draw list. A press
 * is kept in members from BeginPress through MovePress to EndPress. Raycast does not lay out, so
 * ProcessPointer, InteractableAt and TapPointOf call Layout first.
 */
#include "engine/ui/UiSystem.h"

#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiInteractable.h"

#include <algorithm>

namespace Engine {

UiSystem::UiSystem(Scene& scene) : _scene(scene) {
    _scene.GetContainer().Bind(*this);
    _scene.AddSystem(*this);
    // Picks up the canvases that were in the scene before this system.
    for (Canvas* c : _scene.FindComponents<Canvas>()) Register(*c);
}

UiSystem::~UiSystem() {
    _scene.RemoveSystem(*this);
    // Another UiSystem may have taken the binding since; only this one's own is removed.
    if (_scene.GetContainer().Resolve<UiSystem>() == this) _scene.GetContainer().Unbind<UiSystem>();
}

UiSystem* UiSystem::Of(Scene& scene) { return scene.GetContainer().Resolve<UiSystem>(); }

bool UiSystem::LoadFont(const std::filesystem::path& file) {
    auto font = std::make_unique<Font>();
    _fontTried = true;
    // A failed load keeps the font that was in use before the call.
    if (!font->LoadFile(file)) return false;
    _font = std::move(font);
    return true;
}

// A Font object exists after the first call even when no file loads. LoadFont replaces that
// object, so do not keep the reference across it.
Font& UiSystem::DefaultFont() {
    if (!_font) _font = std::make_unique<Font>();
    if (!_fontTried) {
        // Set before the look-up, so that a missing file is searched for and warned about once,
        // not on every call.
        _fontTried = true;
        if (ContentLibrary* content = _scene.Content()) {
            auto file = content->Resolve(DEFAULT_FONT);
            if (!file.empty()) _font->LoadFile(file);
        }
        if (!_font->IsLoaded()) Log::Warning("UiSystem", "no font loaded (looked for the content file '" + std::string(DEFAULT_FONT) + "'); text is measured but not drawn");
    }
    return *_font;
}

// Canvases ----------------------------------------------------------------------

void UiSystem::Register(Canvas& canvas) {
    for (auto& c : _canvases)
        if (c.Get() == &canvas) return;
    _canvases.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() {
    // Drops canvases that are gone, so the loop below can use each Ref unchecked.
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (auto& c : _canvases)
        if (c->IsActiveAndEnabled() && !c->IsDestroying() && c->IsRoot()) out.push_back(c.Get());
    // Stable: canvases of equal SortOrder stay in registration order.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return out;
}

// Frame -------------------------------------------------------------------------

void UiSystem::BeginFrame(Scene&) {
    if (_pointerSource) {
        ProcessPointer(_pointerSource());
    } else if (_hasPending) {
        ProcessPointer(_pending);
        // Down and up count for one frame. A held pointer stays pending and is routed again every
        // frame; once held is false, nothing is pending and the next SetPointer inherits no flags.
        _pending.down = _pending.up = false;
        _hasPending = _pending.held;
    }
}

void UiSystem::AfterLateUpdate(Scene&) {
    if (_drawEveryFrame) BuildDrawList();
    else Layout();
}

void UiSystem::Layout() {
    for (Canvas* c : Canvases()) c->Layout(_screen, _worldToScreen);
}

const UiDrawList& UiSystem::BuildDrawList() {
    Layout();
    _drawList.Clear();
    UiDrawBuilder builder(_drawList, _textures, _scene.Content(), &DefaultFont());
    for (Canvas* c : Canvases())
        if (c->IsSeen()) Draw(c->GetEntity(), builder, 1.0f);
    return _drawList;
}

// Alpha multiplies down the tree: a group at 0.5 inside a view at 0.5 draws at 0.25. An element
// that is not laid out draws nothing itself, but its children are still visited.
void UiSystem::Draw(Entity& e, UiDrawBuilder& b, float alpha) {
    if (!e.ActiveSelf() || e.IsDestroying()) return;
    for (CanvasGroup* g : e.GetComponents<CanvasGroup>())
        if (g->Enabled()) alpha *= g->Alpha();
    if (UIView* view = e.GetComponent<UIView>()) alpha *= view->Alpha();
    // Tests the product, so 0.04 inside 0.04 (0.0016) skips the element and everything below it.
    if (alpha <= 0.002f) return;
    RectTransform* rt = e.GetComponent<RectTransform>();
    bool clip = false;
    if (rt && rt->IsLaidOut()) {
        b.SetTransform(rt->LocalToScreen());
        Rgba tint = Rgba::White();
        // Unlike alpha, this tint stays with the graphics of the widget's own entity and is not
        // passed to children.
        if (UiInteractable* w = e.GetComponent<UiInteractable>()) tint = w->StateTint();
        tint.a *= alpha;
        for (Graphic* g : e.GetComponents<Graphic>())
            if (g->Enabled()) g->Emit(b, *rt, tint);
        if (ScrollView* sv = e.GetComponent<ScrollView>(); sv && sv->Enabled() && sv->Clips()) {
            // Pushed after the element's own graphics, so it clips only the children; `clip` pairs
            // it with the PopClip after them.
            b.PushClip(rt->ScreenBounds());
            clip = true;
        }
    }
    for (Entity* child : e.Children()) Draw(*child, b, alpha);
    if (clip) b.PopClip();
}

// Hit testing -------------------------------------------------------------------

bool UiSystem::Catches(const Entity& e) {
    for (auto& c : e.Components()) {
        if (!c->Enabled() || c->IsDestroying()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->RaycastTarget()) return true;
        // IsInteractable is not asked: a widget that takes no input still catches the point and
        // shields what lies behind it.
        if (dynamic_cast<const UiInteractable*>(c.get())) return true;
    }
    return false;
}

bool UiSystem::InHidingView(const Entity& e) {
    for (const Entity* p = &e; p; p = p->Parent())
        if (UIView* v = p->GetComponent<UIView>(); v && (v->State() == ViewState::Hiding || v->State() == ViewState::Hidden))
            return true;
    return false;
}

void UiSystem::Raycast(Entity& e, Vec2 p, const UiRect* clip, Entity*& best) {
    if (!e.ActiveSelf() || e.IsDestroying()) return;
    // One enabled group that lets rays through takes its whole subtree out of the hit test.
    for (CanvasGroup* g : e.GetComponents<CanvasGroup>())
        if (g->Enabled() && !g->BlocksRaycasts()) return;
    if (UIView* v = e.GetComponent<UIView>(); v && (v->State() == ViewState::Hiding || v->State() == ViewState::Hidden)) return;
    RectTransform* rt = e.GetComponent<RectTransform>();
    UiRect childClip;
    const UiRect* nextClip = clip;
    if (rt && rt->IsLaidOut()) {
        // The element is tested against the clip of its ancestors; its own scroll clip applies to
        // its children only.
        if ((!clip || clip->Contains(p)) && Catches(e) && rt->ContainsScreenPoint(p)) best = &e;
        if (ScrollView* sv = e.GetComponent<ScrollView>(); sv && sv->Enabled() && sv->Clips()) {
            // Nested clips narrow: 0 to 100 and 50 to 150 leave 50 to 100.
            childClip = clip ? clip->Intersect(rt->ScreenBounds()) : rt->ScreenBounds();
            nextClip = &childClip;
        }
    }
    for (Entity* child : e.Children()) Raycast(*child, p, nextClip, best);
}

Entity* UiSystem::Raycast(Vec2 screen) {
    auto canvases = Canvases();
    // Front canvas first, the reverse of drawing order; the first canvas with a hit ends the
    // search.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->IsSeen()) continue;
        Entity* best = nullptr;
        Raycast((*it)->GetEntity(), screen, nullptr, best);
        if (best) return best;
    }
    return nullptr;
}

// Stops at the first enabled widget, interactable or not, and leaves that test to the caller. A
// press on a blocked button is therefore not handed to a widget further up.
UiInteractable* UiSystem::HandlerFor(Entity* e) {
    for (; e; e = e->Parent())
        for (UiInteractable* w : e->GetComponents<UiInteractable>())
            if (w->Enabled()) return w;
    return nullptr;
}

// Unlike HandlerFor, this passes over widgets that are not interactable, so a drag begun on a
// blocked button can still reach the scroll view around it.
UiInteractable* UiSystem::DragHandlerFor(Entity* e) {
    for (; e; e = e->Parent())
        for (UiInteractable* w : e->GetComponents<UiInteractable>())
            if (w->Enabled() && w->HandlesDrag() && w->IsInteractable()) return w;
    return nullptr;
}

UiInteractable* UiSystem::InteractableAt(Vec2 screen) {
    Layout();
    UiInteractable* w = HandlerFor(Raycast(screen));
    return w && w->IsInteractable() ? w : nullptr;
}

// Pointer -----------------------------------------------------------------------

void UiSystem::ReadPointerFrom(const Input& input) {
    // Only Input's inline readers are used: the UI needs no link to the platform layer.
    _pointerSource = [&input] {
        // The Input is captured by reference and must outlive the polling.
        return UiPointerState{input.PointerPosition(), input.PointerDown(), input.PointerHeld(), input.PointerUp()};
    };
}

void UiSystem::SetPointer(const UiPointerState& state) {
    // A press or release not yet seen by a frame is kept.
    bool down = _hasPending && _pending.down, up = _hasPending && _pending.up;
    // The old flags are read above, before this overwrites them. A down and then an up between two
    // frames leave both set, which ProcessPointer routes as a tap at the latest position.
    _pending = state;
    _pending.down = state.down || down;
    _pending.up = state.up || up;
    _hasPending = true;
}

UiPointerEvent UiSystem::MakeEvent(Vec2 pos, Vec2 delta) const {
    UiPointerEvent e;
    e.position = pos;
    e.pressPosition = _pressPos;
    e.delta = delta;
    e.totalDelta = pos - _pressPos;
    return e;
}

void UiSystem::ProcessPointer(const UiPointerState& s) {
    Layout();
    _pointerOver = Raycast(s.position) != nullptr;
    if (s.down) {
        if (_pressActive) EndPress(_lastPos, {0, 0});  // a release we never heard of
        BeginPress(s.position);
    }
    // The release carries the movement of its own frame (a flick's last push).
    Vec2 frameDelta = s.position - _lastPos;
    // MovePress sets _lastPos to this position, so frameDelta has to be taken before it or the
    // release would carry no movement.
    if (_pressActive && !s.down && (s.held || s.up)) MovePress(s.position);
    if (s.up && _pressActive) EndPress(s.position, s.down ? Vec2{0, 0} : frameDelta);
    if (!s.held && !s.up && !s.down && _pressActive) EndPress(s.position, {0, 0});  // released unseen
}

void UiSystem::BeginPress(Vec2 pos) {
    _pressActive = true;
    _dragging = false;
    _pressPos = _lastPos = pos;
    Entity* hit = Raycast(pos);
    _pressedOnUi = hit != nullptr;
    _pressEntity = Ref<Entity>(hit);
    _pressTarget.Reset();
    _dragTarget.Reset();
    _pointerPressed.Invoke(hit);
    // Read back through the Ref and not from `hit`, as listeners have just run and may have
    // changed the scene.
    UiInteractable* w = HandlerFor(_pressEntity.Get());
    if (w && w->IsInteractable()) {
        _pressTarget = Ref<UiInteractable>(w);
        w->PointerDown(MakeEvent(pos, {0, 0}));
    }
}

void UiSystem::MovePress(Vec2 pos) {
    Vec2 delta = pos - _lastPos;
    if (delta == Vec2{0, 0}) return;
    _lastPos = pos;
    UiPointerEvent ev = MakeEvent(pos, delta);
    // Measures the straight line from the press point, not the path: with a threshold of 10, a
    // move by (6, 8) starts a drag and one by (6, 6), about 8.5, does not.
    if (!_dragging && glm::length(pos - _pressPos) >= DragThreshold()) {
        // A press that became a drag is no tap: it clicks nothing, whether or not a
        // widget under it takes the drag (a swipe over a button leaves the button alone).
        _dragging = true;
        UiInteractable* d = DragHandlerFor(_pressEntity.Get());
        // A widget that takes both press and drag stays the press target; EndPress then sends it
        // OnDragEnd and a PointerUp without a click.
        if (_pressTarget && _pressTarget.Get() != d) {
            _pressTarget->PointerCancel();
            _pressTarget.Reset();
        }
        if (d) {
            _dragTarget = Ref<UiInteractable>(d);
            d->OnDragBegin(ev);
        }
        // The move that crosses the threshold goes out with OnDragBegin; OnDrag starts with the
        // next one.
        return;
    }
    if (_dragging && _dragTarget) _dragTarget->OnDrag(ev);
}

void UiSystem::EndPress(Vec2 pos, Vec2 delta) {
    UiPointerEvent ev = MakeEvent(pos, delta);
    // Copies are taken and the members cleared before any widget is called, so a handler already
    // sees the press as over, and a press it starts is not wiped afterwards.
    Ref<UiInteractable> press = _pressTarget, drag = _dragTarget;
    bool dragging = _dragging;
    _pressActive = false;
    _dragging = false;
    _pressTarget.Reset();
    _dragTarget.Reset();
    _pressEntity.Reset();
    if (dragging) {
        if (drag) drag->OnDragEnd(ev);
        if (press) press->PointerUp(ev, false);
        return;
    }
    // HandlerFor climbs from the release point, so letting go over a button's label still clicks
    // the button.
    if (press) press->PointerUp(ev, HandlerFor(Raycast(pos)) == press.Get());
}

float UiSystem::DragThreshold() const {
    // A finger's wobble grows with the screen's pixels: the threshold is set for a
    // 1080 px short side and never shrinks below its own value on smaller windows.
    const float shortSide = std::min(_screen.x, _screen.y);
    // At the default 10 px, a short side of 2160 gives 20, while 720 would give 6.7 and stays at
    // 10.
    return std::max(_dragThreshold, _dragThreshold * shortSide / 1080.0f);
}

void UiSystem::Tap(Vec2 screen) { ProcessPointer({screen, true, true, true}); }

void UiSystem::Drag(Vec2 from, Vec2 to, int steps) {
    ProcessPointer({from, true, true, false});
    // With one step there are no moves between: the release itself carries the whole way.
    steps = std::max(1, steps);
    // The last step comes with the release, as a finger lifting off mid-flick.
    for (int i = 1; i < steps; ++i) ProcessPointer({from + (to - from) * (static_cast<float>(i) / steps), false, true, false});
    ProcessPointer({to, false, false, true});
}

// By name -----------------------------------------------------------------------

Entity* UiSystem::FindElement(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (Entity* e = _scene.Find(nameOrPath)) return e;
        for (auto& c : _canvases)  // a path from a canvas root
            if (c)
                if (Entity* e = c->GetEntity().FindChild(nameOrPath)) return e;
        return nullptr;
    }
    // Searches _canvases and not Canvases(), so inactive and nested canvases count too; Click
    // checks the element's state itself.
    for (auto& c : _canvases) {
        if (!c) continue;
        Entity& root = c->GetEntity();
        if (root.Name() == nameOrPath) return &root;
        if (Entity* e = root.FindDescendant(nameOrPath)) return e;
    }
    return nullptr;
}

bool UiSystem::Click(std::string_view nameOrPath) {
    Entity* e = FindElement(nameOrPath);
    if (!e || !e->ActiveInHierarchy() || InHidingView(*e)) return false;
    UiInteractable* w = HandlerFor(e);
    if (!w || !w->IsInteractable()) return false;
    Layout();
    RectTransform* rt = e->GetComponent<RectTransform>();
    Vec2 at = rt ? rt->ToScreen(rt->Rect().Center()) : Vec2{0, 0};
    UiPointerEvent ev;
    ev.position = ev.pressPosition = at;
    w->PointerDown(ev);
    // Asked again because PointerDown may have changed the widget's state.
    if (w->IsInteractable()) w->PointerUp(ev, true);
    return true;
}

std::optional<Vec2> UiSystem::TapPointOf(std::string_view name) {
    Layout();
    std::optional<Vec2> found;
    for (Canvas* c : Canvases())
        if (!found && c->IsSeen()) TapPointOf(c->GetEntity(), name, found);
    return found;
}

void UiSystem::TapPointOf(Entity& e, std::string_view name, std::optional<Vec2>& found) {
    if (found || !e.ActiveSelf() || e.IsDestroying()) return;
    if (UIView* v = e.GetComponent<UIView>(); v && (v->State() == ViewState::Hiding || v->State() == ViewState::Hidden)) return;
    if (e.Name() == name) {
        RectTransform* rt = e.GetComponent<RectTransform>();
        UiInteractable* w = HandlerFor(&e);
        if (rt && rt->IsLaidOut() && w && w->IsInteractable()) {
            const Vec2 centre = rt->ToScreen(rt->Rect().Center());
            // Fails when the centre is covered or clipped away; the search then goes on to the
            // next element of that name.
            if (InteractableAt(centre) == w) {
                found = centre;
                return;
            }
        }
    }
    for (Entity* child : e.Children()) TapPointOf(*child, name, found);
}

}  // namespace Engine
