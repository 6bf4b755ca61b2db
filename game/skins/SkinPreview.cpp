/*
 * Replaces the look on the stand: the old one is destroyed first, then the look's path is read out
 * of the car template's JSON, loaded and instantiated under the stand's point. The CarSkin
 * overload only finds the template and passes the skin's locked state on. The old look is gone
 * before the new one is known, so a missing path or a failed load leaves the stand empty.
 */
#include "game/skins/SkinPreview.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "game/skins/CarSkin.h"
#include "game/skins/MeshPaint.h"
#include "game/skins/VisualBlocker.h"

namespace Game {

namespace {
// The look a car template names in its root's VisualContainer, read from the
// template itself (the car is never built for the stand).
std::string LookPathOf(const Engine::Template& tpl) {
    const Engine::Json& root = tpl.Root();
    // A root without a component array names no look; the empty path stops ChangeSkin before it
    // loads.
    if (!root.contains("components") || !root["components"].is_array()) return "";
    for (const auto& c : root["components"])
        if (c.is_object() && c.value("type", "") == "VisualContainer" && c.contains("_visual") && c["_visual"].is_string())
            return c["_visual"].get<std::string>();
    return "";
}
}  // namespace

void SkinPreview::Visit(Engine::SettingsVisitor& v) { v.Field("_skinPoint", _skinPoint); }

void SkinPreview::ChangeSkin(const CarSkin& skin) {
    auto tpl = skin.SkinObject().Get();
    if (!tpl) {
        if (_currentSkin) GetScene().Destroy(*_currentSkin);
        _currentSkin.Reset();
        LogWarning("Skin '" + skin.Id() + "' has no car template to show");
        return;
    }
    ChangeSkin(*tpl, !skin.IsAvailable());
}

void SkinPreview::ChangeSkin(const Engine::Template& carTemplate, bool isBlocked) {
    if (_currentSkin) GetScene().Destroy(*_currentSkin);
    _currentSkin.Reset();
    std::string path = LookPathOf(carTemplate);
    Engine::ContentLibrary* content = GetScene().Content();
    if (path.empty() || !content) return;
    Engine::ContentErrors errors;
    auto look = content->LoadTemplate(path, errors);
    errors.LogAll(TypeName());
    if (!look) return;
    Engine::Entity* point = _skinPoint ? _skinPoint.Get() : &GetEntity();
    Engine::Entity* shown = GetScene().Instantiate(*look, point);
    if (!shown) return;
    _currentSkin = shown;
    shown->SetLayerRecursively(point->Layer());  // the stand's camera draws the stand's layer
    if (isBlocked) {
        // A look with a VisualBlocker also remembers that it is blocked; one without is only
        // painted.
        if (auto* blocker = shown->GetComponent<VisualBlocker>()) blocker->SetBlocked();
        else VisualBlocker::PaintBlack(*shown);
    }
    // Starts from this entity, not from the look, so other meshes below the stand lose their
    // shadows too.
    MeshPaint::SetShadowsInTree(GetEntity(), false);
}

}  // namespace Game
