/*
 * Reads a template's name and resolves template settings in two steps: reading checks that the
 * file exists, and Get loads it on demand.
 */
#include "engine/content/Template.h"

#include "engine/content/ContentLibrary.h"

namespace Engine {

std::string Template::Name() const {
    // The checks run in this order because indexing a const JSON object with a missing key is
    // undefined.
    if (_root.is_object() && _root.contains("name") && _root["name"].is_string()) return _root["name"].get<std::string>();
    return "";
}

std::shared_ptr<const Template> TemplateRef::Get() const {
    if (_cached) return _cached;
    if (!IsSet()) return nullptr;
    ContentErrors errors;
    // A failed load leaves the cache null, so the next Get tries again.
    _cached = _library->LoadTemplate(_path, errors);
    errors.LogAll("TemplateRef");
    return _cached;
}

void FieldCodec<TemplateRef>::Read(const Json& j, void* v, ReadContext& ctx) const {
    if (j.is_null()) return;
    if (!j.is_string()) return ctx.Error("expected a template path string or null, found " + JsonTypeName(j));
    std::string path = j.get<std::string>();
    ContentLibrary* lib = ctx.Library();
    if (!lib) return ctx.Error("cannot name the template '" + path + "' here: no content library");
    if (!lib->Exists(path)) return ctx.Error("no template file '" + path + "' in the content folder");
    *static_cast<TemplateRef*>(v) = TemplateRef(path, lib);
}

}  // namespace Engine
