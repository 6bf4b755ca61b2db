#pragma once
// Base of the window's views: the bars on the four edges and the full panel.
#include "libs/debugtool/DebugToolBehaviour.h"

namespace Velmor::DebugTool {

class View : public DebugToolBehaviour {
public:
    /// The widgets it holds.
    virtual int WidgetsLen() const = 0;
    virtual void ShowFull() = 0;
    virtual void ShowMinimal() = 0;
    virtual void Hide() = 0;
};

}  // namespace Velmor::DebugTool
