#pragma once
// One button entry of the debug panel, set in the scene.
#include "libs/debugtool/SingleBinder.h"

namespace Velmor::DebugTool {

class ButtonBinder : public SingleBinder<ButtonBinderInfo, &CommonBinder::BindButton> {
    WY_COMPONENT(ButtonBinder)
protected:
    std::string_view FieldName() const override { return "_button"; }
};

}  // namespace Velmor::DebugTool
