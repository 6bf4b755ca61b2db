#pragma once
// The UI of a scene: lays out its canvases for the window size, routes the
// primary pointer to the widgets, and builds the frame's UiDrawList for the
// renderer. Everything works headless: layout, pointer routing, clicks by
// name. It binds itself in the scene's container, so components find it
// (UiSystem::Of(scene)) and game components can ask for it in Inject.
//
// Pointer routing: a press goes to the top-most element under the pointer
// that catches it (a raycast-target graphic or a widget; canvases by sort
// order, later siblings over earlier ones, children over parents), and from
// there to the nearest widget at or above it. Moving past the drag threshold
// makes the press a drag: it clicks nothing, and goes to the nearest widget
// that handles drags (a scroll view, a slider) if there is one; releasing a
// press that never became a drag over the pressed widget clicks it. Game input is not
// starved: it keeps reading the pointer and may ask IsPointerOverUi() or
// PointerCaptured() to leave presses that belong to the UI alone.
#include "engine/events/Event.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPointerEvent.h"
#include "engine/ui/UiPointerState.h"
#include "engine/ui/UiInsets.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

class Font;
class Input;
class UiDrawBuilder;
class UiInteractable;
class UiTextureSource;

class UiSystem : public SceneSystem {
public:
    static constexpr std::string_view DEFAULT_FONT = "fonts/DejaVuSans.ttf";  // content path

    explicit UiSystem(Scene& scene);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The UI system bound in the scene's container, or nullptr.
    static UiSystem* Of(Scene& scene);
    Scene& GetScene() const { return _scene; }

    void SetScreenSize(Vec2 px) { _screen = px; }
    Vec2 ScreenSize() const { return _screen; }
    /// The edges of the screen the UI keeps clear of (SafeArea elements); px.
    void SetSafeInsets(const UiInsets& insets) { _safeInsets = insets; }
    const UiInsets& SafeInsets() const { return _safeInsets; }
    /// The part of the screen inside the insets, px.
    UiRect SafeRect() const { return _safeInsets.Inside(_screen); }
    void SetTextureSource(UiTextureSource* source) { _textures = source; }
    /// Where world-space canvases land on the screen (set by the camera); none: they are not seen.
    void SetWorldToScreen(Canvas::WorldToScreen f) { _worldToScreen = std::move(f); }
    bool LoadFont(const std::filesystem::path& file);
    /// The font labels use (DejaVu Sans from the content folder unless another was loaded).
    Font& DefaultFont();

    // Frame --------------------------------------------------------------------
    void BeginFrame(Scene&) override;
    void AfterLateUpdate(Scene&) override;
    /// Builds the draw list every frame (AfterLateUpdate) when on; off by default.
    void SetDrawEveryFrame(bool on) { _drawEveryFrame = on; }
    void Layout();
    const UiDrawList& BuildDrawList();
    const UiDrawList& DrawList() const { return _drawList; }

    // Pointer ------------------------------------------------------------------
    /// The pointer for the next frame (down/up are consumed by it; held stays).
    void SetPointer(const UiPointerState& state);
    /// Polled at the start of every frame instead (the platform's input).
    void SetPointerSource(std::function<UiPointerState()> source) { _pointerSource = std::move(source); }
    /// Reads the primary pointer of the platform's input at the start of every
    /// frame. Add the InputSystem to the scene before making the UiSystem, so
    /// the input is up to date when the UI reads it.
    void ReadPointerFrom(const Input& input);
    /// Routes one pointer state now.
    void ProcessPointer(const UiPointerState& state);
    /// A press and a release at one point, now.
    void Tap(Vec2 screen);
    /// A press at `from`, moves in `steps` equal steps to `to` (the last one with the release), now.
    void Drag(Vec2 from, Vec2 to, int steps = 8);
    bool IsPointerOverUi() const { return _pointerOver; }
    /// True while a press that began on the UI is held.
    bool PointerCaptured() const { return _pressActive && _pressedOnUi; }
    /// How far a press moves before it is a drag and no longer a tap (px on a 1080 px
    /// short side, scaled up with larger screens).
    void SetDragThreshold(float px) { _dragThreshold = px; }
    float DragThreshold() const;
    /// Raised at every press with the element it landed on (nullptr: outside the UI).
    Event<Entity*>& PointerPressed() { return _pointerPressed; }

    /// The top-most element under a screen point that catches the pointer, or nullptr.
    Entity* Raycast(Vec2 screen);
    /// The widget that would take a press at this point (nullptr: none, or it is not interactable).
    UiInteractable* InteractableAt(Vec2 screen);

    // By name ------------------------------------------------------------------
    /// An element by name (searched in every canvas), or by path from a scene
    /// root or from a canvas root ("Menu/Panel/Start").
    Entity* FindElement(std::string_view nameOrPath) const;
    /// Clicks the widget of that element as a tap would, without geometry; false
    /// when it is missing, inactive, not interactable, or in a view that hides.
    bool Click(std::string_view nameOrPath);
    /// Where a player would tap the widget whose element has this name: the centre
    /// of the first such element that is shown (active, laid out, in no view that
    /// hides), interactable, and not covered there by another element.
    std::optional<Vec2> TapPointOf(std::string_view name);

    // Canvases -----------------------------------------------------------------
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    /// The root canvases that are active, in drawing order.
    std::vector<Canvas*> Canvases();

private:
    void Raycast(Entity& e, Vec2 p, const UiRect* clip, Entity*& best);
    void TapPointOf(Entity& e, std::string_view name, std::optional<Vec2>& found);
    void Draw(Entity& e, UiDrawBuilder& b, float alpha);
    static UiInteractable* HandlerFor(Entity* e);
    static UiInteractable* DragHandlerFor(Entity* e);
    static bool Catches(const Entity& e);
    static bool InHidingView(const Entity& e);
    UiPointerEvent MakeEvent(Vec2 pos, Vec2 delta) const;
    void BeginPress(Vec2 pos);
    void MovePress(Vec2 pos);
    void EndPress(Vec2 pos, Vec2 delta);

    Scene& _scene;
    Vec2 _screen{1280, 720};
    UiInsets _safeInsets;
    UiTextureSource* _textures = nullptr;
    Canvas::WorldToScreen _worldToScreen;
    std::unique_ptr<Font> _font;
    bool _fontTried = false;
    bool _drawEveryFrame = false;
    UiDrawList _drawList;
    std::vector<Ref<Canvas>> _canvases;

    std::function<UiPointerState()> _pointerSource;
    UiPointerState _pending;
    bool _hasPending = false;
    bool _pointerOver = false;
    bool _pressActive = false;
    bool _pressedOnUi = false;
    bool _dragging = false;
    Vec2 _pressPos{0, 0}, _lastPos{0, 0};
    float _dragThreshold = 10;  // px
    Ref<Entity> _pressEntity;
    Ref<UiInteractable> _pressTarget;
    Ref<UiInteractable> _dragTarget;
    Event<Entity*> _pointerPressed;
};

}  // namespace Engine
