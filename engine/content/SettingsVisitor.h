#pragma once
// One visitor over a component's (or an asset's) settings serves loading from
// JSON, writing JSON and the debug panel. A component lists its settings once:
//
//   void Visit(SettingsVisitor& v) override {
//       v.Field("_forwardForce", _forwardForce);   // units/s²
//       v.Field("_body", _body);                    // Ref<Entity>: a child path
//   }
//
// Any type with a FieldCodec works: bool, int, float, std::string, Vec2, Vec3,
// Quat (Euler degrees), Rgba, enums declared with WY_ENUM, Ref<Entity>,
// Ref<SomeComponent> (child path), TemplateRef, AssetRef<T>, std::vector of
// any of these, and plain structs with their own Visit(SettingsVisitor&).
// A whole number or a number may name its domain (FieldDomain): content
// outside it is a located error, as a value of the wrong type is.
#include "engine/content/FieldCodec.h"
#include "engine/content/FieldDomain.h"

#include <concepts>
#include <string_view>

namespace Engine {

/// Flags a visitor may use: the debug panel shows only marked members.
enum FieldFlags : unsigned {
    FIELD_NONE = 0,
    FIELD_DEBUG = 1,      // shown on the debug panel
    FIELD_READONLY = 2,   // shown, not editable
};

class SettingsVisitor {
public:
    virtual ~SettingsVisitor() = default;

    template <class T>
    void Field(std::string_view name, T& value, unsigned flags = FIELD_NONE) {
        OnField(name, FieldCodec<T>::Get(), &value, flags);
    }
    /// A number setting that only takes values of its domain.
    template <class T>
        requires std::same_as<T, int> || std::same_as<T, float>
    void Field(std::string_view name, T& value, const FieldDomain& domain, unsigned flags = FIELD_NONE) {
        OnDomainField(name, FieldCodec<T>::Get(), &value, domain, flags);
    }
    /// A setting with a range (the debug panel's slider), which is its domain too.
    template <class T>
        requires std::same_as<T, int> || std::same_as<T, float>
    void Range(std::string_view name, T& value, float min, float max, unsigned flags = FIELD_NONE) {
        OnRange(name, FieldCodec<T>::Get(), &value, min, max, flags);
    }

protected:
    virtual void OnField(std::string_view name, const FieldCodecBase& codec, void* value, unsigned flags) = 0;
    virtual void OnDomainField(std::string_view name, const FieldCodecBase& codec, void* value, const FieldDomain&,
                               unsigned flags) {
        OnField(name, codec, value, flags);
    }
    virtual void OnRange(std::string_view name, const FieldCodecBase& codec, void* value, float min, float max,
                         unsigned flags) {
        OnDomainField(name, codec, value, FieldDomain::Between(min, max), flags);
    }
};

}  // namespace Engine
