#pragma once
// Puts the marked members of the scene's active components on the panel when
// the tool starts (see DebugMarks.h): per component its buttons, then its
// sliders, then its switches, all through the tool's static API.
#include "libs/debugtool/DebugMarks.h"
#include "libs/debugtool/DebugToolBehaviour.h"

namespace Velmor::DebugTool {

class DebugToolAttributesLoader : public DebugToolBehaviour {
    WY_COMPONENT(DebugToolAttributesLoader)
public:
    void Initialize() { BindTools(); }
    /// Binds every active component of the scene, in the scene's order.
    void BindTools();
    void CreateButtons(Engine::Component& obj);
    void CreateRanges(Engine::Component& obj);
    void CreateToggles(Engine::Component& obj);

private:
    template <class Mark, class Slot, class Create>
    void BindDeclared(Engine::Component& obj, MemberKind kind, Slot slot, Create create);
};

}  // namespace Velmor::DebugTool
