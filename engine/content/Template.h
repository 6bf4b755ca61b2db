#pragma once
// A stored entity description, parsed once and instantiated many times:
//   {"name": "Car", "tag": "Untagged", "layer": "Killer", "active": true,
//    "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//    "components": [{"type": "Health", "_maxHealth": 10}],
//    "children": [{...}, {"template": "props/barrel.json", "name": "Barrel1", "position": [3,0,2]}]}
// A child with "template" is an instance of another template; its own name,
// tag, layer, active flag and pose may be overridden next to it.
#include "engine/content/FieldCodec.h"

#include <memory>
#include <string>

namespace Engine {

class ContentLibrary;

class Template {
public:
    Template(std::string path, Json root) : _path(std::move(path)), _root(std::move(root)) {}
    const std::string& Path() const { return _path; }
    const Json& Root() const { return _root; }
    std::string Name() const;

private:
    std::string _path;
    Json _root;
};

/// A setting naming another template by content path. The file must exist;
/// it is parsed on first use and cached by the library.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string path, ContentLibrary* library) : _path(std::move(path)), _library(library) {}
    const std::string& Path() const { return _path; }
    bool IsSet() const { return !_path.empty() && _library; }
    explicit operator bool() const { return IsSet(); }
    /// The template, or nullptr (with the errors logged) when it cannot be loaded.
    std::shared_ptr<const Template> Get() const;

private:
    std::string _path;
    ContentLibrary* _library = nullptr;
    mutable std::shared_ptr<const Template> _cached;
};

template <>
struct FieldCodec<TemplateRef> : SimpleCodec<TemplateRef, FieldKind::TemplateRef> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override;
    Json Write(const void* v, const WriteContext&) const override {
        auto& r = *static_cast<const TemplateRef*>(v);
        return r.Path().empty() ? Json(nullptr) : Json(r.Path());
    }
};

}  // namespace Engine
