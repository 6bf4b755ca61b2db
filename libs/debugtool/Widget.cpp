/*
 * Keeps the description and names the entity from it: "Fps" gives "DT Fps".
 */
#include "libs/debugtool/Widget.h"

#include "engine/scene/Entity.h"

namespace Velmor::DebugTool {

void Widget::Describe(const std::string& description) {
    _description = description;
    GetEntity().SetName("DT " + description);
}

}  // namespace Velmor::DebugTool
