#pragma once
// One toggle entry of the debug panel, set in the scene.
#include "libs/debugtool/SingleBinder.h"

namespace Velmor::DebugTool {

class ToggleBinder : public SingleBinder<ToggleBinderInfo, &CommonBinder::BindToggle> {
    WY_COMPONENT(ToggleBinder)
protected:
    std::string_view FieldName() const override { return "_toggle"; }
};

}  // namespace Velmor::DebugTool
