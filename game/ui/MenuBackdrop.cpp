/*
 * Builds a display copy of a level's arena and turns it under this entity. Show picks the level,
 * SeenPart reduces its template to the visible parts, and the result is instantiated as a child;
 * Hide destroys it. With a level system, menu and level events drive the two calls, while a fixed
 * `_level` leaves the services unresolved and shows once from Start.
 */
#include "game/ui/MenuBackdrop.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameController.h"
#include "game/flow/Level.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelSystem.h"

#include <array>

namespace Game {
namespace {

constexpr int MAX_DEPTH = 16;  // templates inside templates; content is checked deeper than this ever goes
const std::array<std::string_view, 4> SEEN{"MeshRenderer", "SpriteRenderer", "PrimitiveFigure", "SceneryRenderer"};

}  // namespace

bool MenuBackdrop::IsSeenOnly(std::string_view type) {
    for (std::string_view s : SEEN)
        if (s == type) return true;
    return false;
}

// Works by recursion: a template reference is expanded first, then the entity's own data is laid
// over it. Null means that this branch is dropped; a null child is skipped by its parent, while a
// null root stops Show.
Engine::Json MenuBackdrop::SeenPart(const Engine::Json& entity, Engine::ContentLibrary& library, int depth) {
    if (!entity.is_object() || depth > MAX_DEPTH) return {};
    Engine::Json out = Engine::Json::object();
    if (entity.contains("template") && entity["template"].is_string()) {
        Engine::ContentErrors errors;
        auto tpl = library.LoadTemplate(entity["template"].get<std::string>(), errors);
        if (!tpl) return {};
        out = SeenPart(tpl->Root(), library, depth + 1);
        if (out.is_null()) return {};
    }
    // The instance's own values replace those from its template. If the template has scale 1 and
    // the instance gives 2, the result has 2; keys the instance leaves out keep the template's
    // value.
    for (const char* key : {"name", "active", "position", "rotation", "scale"})
        if (entity.contains(key)) out[key] = entity[key];
    if (entity.contains("components") && entity["components"].is_array())
        for (const Engine::Json& c : entity["components"])
            if (c.is_object() && c.contains("type") && c["type"].is_string() && IsSeenOnly(c["type"].get<std::string>()))
                out["components"].push_back(c);
    // Children are appended to those that came from the template, as the components above are, so
    // an instance adds to its template and does not replace its lists.
    if (entity.contains("children") && entity["children"].is_array())
        for (const Engine::Json& child : entity["children"]) {
            Engine::Json seen = SeenPart(child, library, depth + 1);
            if (!seen.is_null()) out["children"].push_back(std::move(seen));
        }
    return out;
}

void MenuBackdrop::Visit(Engine::SettingsVisitor& v) {
    v.Field("_turnSpeed", _turnSpeed);
    v.Field("_level", _level);
}

void MenuBackdrop::Inject(Engine::Container& c) {
    if (_level) return;  // a fixed arena: the level services may not even be bound yet
    _levels = c.Resolve<LevelSystem>();
    _game = c.Resolve<GameController>();
    _levelController = c.Resolve<LevelController>();
}

void MenuBackdrop::Start() {
    if (GameController* game = _game.Get()) _subs.push_back(game->MovedToMenu.Subscribe([this] { Show(); }));
    if (LevelController* lc = _levelController.Get())
        _subs.push_back(lc->LevelChanged.Subscribe([this](LevelInfo&) { Hide(); }));
    if (LevelSystem* levels = _levels.Get())
        _subs.push_back(levels->LevelNumChanged.Subscribe([this] {
            // The next level changed while the menu shows (not the start button's own step to the next one).
            if (_world && !(_levelController && _levelController->IsLoading())) Show();
        }));
    // With a fixed arena `_game` is empty, so this condition holds and the arena shows at once.
    if (!(_game && _game->IsGameStarted())) Show();
}

void MenuBackdrop::OnDestroy() { _subs.clear(); }

void MenuBackdrop::Show() {
    Level* level = _levels ? _levels->Current() : nullptr;
    Engine::ContentLibrary* library = GetScene().Content();
    if ((!level && !_level) || !library) return;
    const Engine::TemplateRef& ref = level ? level->Reference() : _level;
    // The same arena is left standing, so repeated menu events neither rebuild it nor raise
    // Changed.
    if (_world && _showing == ref.Path()) return;
    Hide();
    auto tpl = ref.Get();
    if (!tpl) return;
    Engine::Json seen = SeenPart(tpl->Root(), *library);
    if (seen.is_null()) return;
    seen["name"] = "Backdrop";
    Engine::ContentErrors errors;
    const Engine::Template part("backdrop of " + tpl->Path(), std::move(seen));
    // This entity is the parent, which is why Update can turn the whole arena through its own
    // transform.
    Engine::Entity* world = library->Instantiate(part, GetScene(), &GetEntity(), errors);
    if (!world) {
        errors.LogAll(TypeName());
        return;
    }
    _world = world;
    _showing = ref.Path();
    Changed.Invoke(_showing, true);
}

void MenuBackdrop::Hide() {
    if (Engine::Entity* world = _world.Get()) GetScene().Destroy(*world);
    _world = {};
    if (_showing.empty()) return;
    // The name is moved out and the field cleared before the event, so listeners get the old path
    // while Showing() is already empty.
    const std::string was = std::move(_showing);
    _showing.clear();
    Changed.Invoke(was, false);
}

void MenuBackdrop::Update() {
    if (!_world) return;
    // At the default 4 degrees per second a full turn takes 90 seconds. The angle is kept when the
    // arena is swapped.
    _angle += _turnSpeed * GetTime().DeltaTime();
    GetTransform().SetLocalEulerAngles({0, _angle, 0});
}

}  // namespace Game
