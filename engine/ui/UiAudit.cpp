/*
 * Walks entity trees and collects a finding for each pressable widget that leaves the safe
 * rectangle and each label whose smallest text is below the limit. Check starts a Walker at the
 * screen-space canvases, CheckTree at one given element. Positions and scales are read from the
 * RectTransforms, so elements that have not been laid out are not measured.
 */
#include "engine/ui/UiAudit.h"

#include "engine/scene/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiInteractable.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {
namespace {

constexpr float SLACK = 0.5f;  // px of rounding

// The path below the root lacks the root's own name, so it is put in front. For the root itself
// that path is empty and the name stands alone.
std::string PathOf(const Entity& e) {
    const Entity* root = &e;
    while (root->Parent()) root = root->Parent();
    const std::string below = e.PathFrom(root);
    return below.empty() ? root->Name() : root->Name() + "/" + below;
}

// The active flag is not enough to tell what is seen: a view that is kept alive stays active while
// hidden.
bool Hiding(const Entity& e) {
    const UIView* v = e.GetComponent<UIView>();
    return v && (v->State() == ViewState::Hiding || v->State() == ViewState::Hidden);
}

struct Walker {
    const UiAuditRules& rules;
    UiRect safe;
    std::vector<UiAuditFinding>& out;

    // Each early return leaves out the whole subtree. `isRoot` exempts only the starting element
    // from the hiding test, so a hidden view can be checked by itself; the active test still
    // applies to it.
    void Visit(const Entity& e, bool isRoot) {
        if (!e.ActiveSelf() || e.IsDestroying()) return;
        if (!isRoot && Hiding(e)) return;
        if (const Canvas* c = e.GetComponent<Canvas>(); c && c->RenderMode() == CanvasRenderMode::WorldSpace) return;
        const RectTransform* rt = e.GetComponent<RectTransform>();
        // An element without a layout is not measured, but its children are still visited.
        if (rt && rt->IsLaidOut()) {
            const UiRect bounds = rt->ScreenBounds();
            if (const UiInteractable* w = e.GetComponent<UiInteractable>();
                w && w->Enabled() && w->IsInteractable() && !safe.Holds(bounds, SLACK))
                out.push_back({UiAuditFinding::Kind::OutsideSafeArea, PathOf(e), bounds, 0});
            if (const Label* label = e.GetComponent<Label>(); label && label->Enabled() && !label->PlainText().empty()) {
                const float px = UiAudit::TextPx(e);
                // With the default rules the limit is 0.0625 in x 460 dpi = 28.75 px, so text of
                // 28 px is reported and 29 px passes.
                if (px < rules.MinTextPx()) out.push_back({UiAuditFinding::Kind::TextTooSmall, PathOf(e), bounds, px});
            }
        }
        for (const Entity* child : e.Children()) Visit(*child, false);
    }
};

}  // namespace

std::string UiAuditFinding::ToString() const {
    char where[96];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f) %.0f x %.0f px", bounds.x, bounds.y, bounds.width, bounds.height);
    if (kind == Kind::OutsideSafeArea) return element + ": a button outside the safe area" + where;
    char size[64];
    std::snprintf(size, sizeof size, ": text %.1f px high on screen", textPx);
    return element + size + where;
}

float UiAudit::TextPx(const Entity& e) {
    const Label* label = e.GetComponent<Label>();
    const RectTransform* rt = e.GetComponent<RectTransform>();
    if (!label || !rt) return 0;
    // The element's frame to the screen: its area scale is the determinant.
    const glm::mat3& m = rt->LocalToScreen();
    // The root of the area scale is a length scale that rotation does not change: scales of 4 and
    // 1 give 2. The absolute value covers mirrored elements, whose determinant is negative.
    const float scale = std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
    // Starting from the label's font size means spans can only lower the result. A span's absolute
    // size wins over its factor; a font size of 40 with a factor of 0.5 gives 20. Empty spans do
    // not count.
    float em = label->FontSize();
    for (const RichTextSpan& s : label->Spans())
        if (s.kind == RichTextSpan::Kind::Text && !s.text.empty())
            em = std::min(em, s.sizePx > 0 ? s.sizePx : label->FontSize() * s.sizeScale);
    return em * scale;
}

std::vector<UiAuditFinding> UiAudit::CheckTree(UiSystem& ui, Entity& root, const UiAuditRules& rules) {
    std::vector<UiAuditFinding> out;
    Walker{rules, ui.SafeRect(), out}.Visit(root, true);
    return out;
}

std::vector<UiAuditFinding> UiAudit::Check(UiSystem& ui, const UiAuditRules& rules) {
    std::vector<UiAuditFinding> out;
    for (Canvas* c : ui.Canvases()) {
        if (c->RenderMode() == CanvasRenderMode::WorldSpace) continue;
        const Entity* root = &c->GetEntity();
        while (root->Parent()) root = root->Parent();
        if (std::find(rules.skippedRoots.begin(), rules.skippedRoots.end(), root->Name()) != rules.skippedRoots.end())
            continue;
        // The walker tests ActiveSelf from the canvas down, so inactive parents above the canvas
        // must be caught here.
        if (!c->GetEntity().ActiveInHierarchy()) continue;
        // Passing false leaves out a canvas whose own entity carries a hiding view.
        Walker{rules, ui.SafeRect(), out}.Visit(c->GetEntity(), false);
    }
    return out;
}

}  // namespace Engine
