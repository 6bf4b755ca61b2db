#pragma once
// Base of what a UI element draws (images, labels): a colour, whether it
// catches the pointer, and the triangles it adds to the frame's draw list.
#include "engine/scene/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class RectTransform;
class UiDrawBuilder;

class Graphic : public Component {
public:
    const Rgba& Color() const { return _color; }
    void SetColor(const Rgba& c) { _color = c; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    /// Whether the element catches the pointer (and so hides what lies below it).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    /// Adds this graphic's triangles; `tint` carries the alpha of groups and
    /// views above it and the state colour of its widget.
    virtual void Emit(UiDrawBuilder& builder, const RectTransform& rect, const Rgba& tint) = 0;

protected:
    void VisitGraphic(SettingsVisitor& v);
    static Rgba Multiply(const Rgba& a, const Rgba& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

    Rgba _color = Rgba::White();
    bool _raycastTarget = true;
};

}  // namespace Engine
