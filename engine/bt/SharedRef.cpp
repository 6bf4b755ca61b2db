/*
 * Stores a reference in JSON as the variable's name, null standing for an empty name in both
 * directions.
 */
#include "engine/bt/SharedRef.h"

namespace Engine {

void SharedRefCodec::Read(const Json& j, void* v, ReadContext& ctx) const {
    if (j.is_null()) return AsRef(v)->SetVariableName("");
    if (!j.is_string() || j.get<std::string>().empty())
        return ctx.Error("expected the name of a shared variable of the tree, or null, found " + JsonTypeName(j));
    // Setting the name drops any binding, so Bind must follow.
    AsRef(v)->SetVariableName(j.get<std::string>());
}

Json SharedRefCodec::Write(const void* v, const WriteContext&) const {
    const std::string& name = AsRef(v)->VariableName();
    return name.empty() ? Json(nullptr) : Json(name);
}

}  // namespace Engine
