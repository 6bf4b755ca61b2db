#pragma once
// One range entry of the debug panel, set in the scene.
#include "libs/debugtool/SingleBinder.h"

namespace Velmor::DebugTool {

class RangeBinder : public SingleBinder<RangeBinderInfo, &CommonBinder::BindRange> {
    WY_COMPONENT(RangeBinder)
protected:
    std::string_view FieldName() const override { return "_range"; }
};

}  // namespace Velmor::DebugTool
