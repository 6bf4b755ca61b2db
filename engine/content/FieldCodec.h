#pragma once
// How one setting type reads from and writes to JSON. Every read reports its
// faults at the JSON path the ReadContext holds, and leaves the value as it
// was (the component's default) when the JSON is wrong.
#include "engine/content/ContentError.h"
#include "engine/math/Math.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Ref.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

using Json = nlohmann::ordered_json;

class Entity;
class Component;
class ContentLibrary;
class SettingsVisitor;
class FieldDomain;

// Lets code that holds only a FieldCodecBase tell what sort of value lies behind the void pointer.
enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Quat, Color, Enum, EntityRef, ComponentRef, TemplateRef, AssetRef, List, Struct };

/// Where a read happens: the file, the JSON path, the errors, the library.
class ReadContext {
public:
    // The error list is kept by reference and the library by plain pointer, so both must outlive
    // the context. The library may be null; the TemplateRef codec checks for that and reports an
    // error.
    ReadContext(std::string file, ContentErrors& errors, ContentLibrary* library)
        : _file(std::move(file)), _errors(errors), _library(library) {}

    // The path is taken at the moment of the call, so a fault must be reported while the Scope of
    // the faulty value is still alive.
    void Error(std::string message) { _errors.Add(_file, Path(), std::move(message)); }
    void ErrorAt(std::string_view segment, std::string message);
    std::string Path() const;
    const std::string& File() const { return _file; }
    ContentLibrary* Library() const { return _library; }
    ContentErrors& Errors() const { return _errors; }

    // Adds one path segment for as long as it lives. Scopes must end in the reverse order of their
    // creation, which local variables give by themselves, because the destructor removes whatever
    // segment is last.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string segment) : _ctx(ctx) { _ctx._path.push_back(std::move(segment)); }
        ~Scope() { _ctx._path.pop_back(); }
        // A copy would pop a second segment for a single push and spoil the path of later errors.
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& _ctx;
    };

    /// A reference to an entity of the tree being built, resolved once the tree
    /// is complete: `resolve` gets the entity at `childPath` (nullptr when there
    /// is none) and returns an error message, or "" when it accepted it.
    struct DeferredRef {
        std::string file;
        // A copy of the path, since the scopes that built it are gone by the time the reference is
        // resolved.
        std::string jsonPath;
        std::string childPath;
        std::function<std::string(Entity*)> resolve;
    };
    // Queues a reference instead of looking it up, because the entity it names may not have been
    // built yet. File and path are recorded now so that a later failure can still be located.
    void Defer(std::string childPath, std::function<std::string(Entity*)> resolve) {
        _deferred.push_back({_file, Path(), std::move(childPath), std::move(resolve)});
    }
    // Handed out as a mutable reference, so the caller can work through the entries and empty the
    // list.
    std::vector<DeferredRef>& Deferred() { return _deferred; }

private:
    std::string _file;
    ContentErrors& _errors;
    ContentLibrary* _library;
    // Empty at the start; only live Scope objects add segments.
    std::vector<std::string> _path;
    std::vector<DeferredRef> _deferred;
};

/// Where a write happens: refs are written as paths from `root`.
struct WriteContext {
    const Entity* root = nullptr;
};

// The untyped face of a codec. The void pointers must point to exactly the type the codec was made
// for: the codecs cast them back without a check. SettingsVisitor::Field keeps this rule by taking
// codec and address from the same T.
class FieldCodecBase {
public:
    virtual ~FieldCodecBase() = default;
    virtual FieldKind Kind() const = 0;
    virtual void Read(const Json& json, void* value, ReadContext& ctx) const = 0;
    virtual Json Write(const void* value, const WriteContext& ctx) const = 0;
    /// For enums: the names, in value order.
    virtual std::vector<std::string> EnumNameList() const { return {}; }
};

std::string JsonTypeName(const Json& j);
/// Parses JSON text; any fault (bad syntax, a number too large for a double)
/// becomes one error naming the file, and false.
bool ParseJson(std::string_view text, const std::string& file, Json& out, ContentErrors& errors);

namespace Detail {
/// The number as an int when it is a whole one that fits; `out` untouched otherwise.
bool ReadInt(const Json& j, int& out);
/// The number as a float when it is finite and within a float's range.
bool ReadFloat(const Json& j, float& out);
bool ReadFloats(const Json& j, float* out, int n, ReadContext& ctx, std::string_view what);
/// Reads a whole number or a number (`codec` of kind Int or Float) and holds it
/// to `domain`: outside it, a located error and the value as it was.
void ReadInDomain(const Json& j, const FieldCodecBase& codec, void* value, const FieldDomain& domain, ReadContext& ctx);
void ResolveEntityRef(Entity* found, Ref<Entity>& out);
std::string EntityPath(const Entity* e, const Entity* root);
}  // namespace Detail

// Answers Kind() from the template argument, leaving a codec only Read and Write to supply.
template <class T, FieldKind K>
class SimpleCodec : public FieldCodecBase {
public:
    FieldKind Kind() const override { return K; }
};

// The second parameter is the slot for enable_if: component refs, visitable structs and enums each
// match by a condition on T. The conditions must not overlap, or the choice becomes ambiguous.
template <class T, class = void>
struct FieldCodec;  // no codec: a compile error names the type

template <>
struct FieldCodec<bool> : SimpleCodec<bool, FieldKind::Bool> {
    // Built on the first call and shared from then on. Sharing works because a codec has no data
    // members; anything about a particular read belongs in the ReadContext.
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        if (j.is_boolean()) *static_cast<bool*>(v) = j.get<bool>();
        else ctx.Error("expected true or false, found " + JsonTypeName(j));
    }
    Json Write(const void* v, const WriteContext&) const override { return *static_cast<const bool*>(v); }
};

template <>
struct FieldCodec<int> : SimpleCodec<int, FieldKind::Int> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    /// A whole number that fits an int (2.0 counts; 2.5, 1e20 and 4294967299 do not).
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        if (!Detail::ReadInt(j, *static_cast<int*>(v)))
            ctx.Error(std::string(j.is_number() ? "expected a whole number from -2147483648 to 2147483647"
                                                : "expected a whole number") +
                      ", found " + JsonTypeName(j));
    }
    Json Write(const void* v, const WriteContext&) const override { return *static_cast<const int*>(v); }
};

template <>
struct FieldCodec<float> : SimpleCodec<float, FieldKind::Float> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    /// A finite number within a float's range (1e308 is not one).
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        if (!Detail::ReadFloat(j, *static_cast<float*>(v)))
            ctx.Error(std::string(j.is_number() ? "expected a finite number within a float's range" : "expected a number") +
                      ", found " + JsonTypeName(j));
    }
    Json Write(const void* v, const WriteContext&) const override { return *static_cast<const float*>(v); }
};

template <>
struct FieldCodec<std::string> : SimpleCodec<std::string, FieldKind::String> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        if (j.is_string()) *static_cast<std::string*>(v) = j.get<std::string>();
        else ctx.Error("expected a string, found " + JsonTypeName(j));
    }
    Json Write(const void* v, const WriteContext&) const override { return *static_cast<const std::string*>(v); }
};

template <>
struct FieldCodec<Vec2> : SimpleCodec<Vec2, FieldKind::Vec2> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        float f[2];
        // The value is assigned only after both numbers were read, so a bad list never leaves it
        // half changed.
        if (Detail::ReadFloats(j, f, 2, ctx, "[x, y]")) *static_cast<Vec2*>(v) = {f[0], f[1]};
    }
    Json Write(const void* v, const WriteContext&) const override {
        auto& p = *static_cast<const Vec2*>(v);
        return Json::array({p.x, p.y});
    }
};

template <>
struct FieldCodec<Vec3> : SimpleCodec<Vec3, FieldKind::Vec3> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        float f[3];
        if (Detail::ReadFloats(j, f, 3, ctx, "[x, y, z]")) *static_cast<Vec3*>(v) = {f[0], f[1], f[2]};
    }
    Json Write(const void* v, const WriteContext&) const override {
        auto& p = *static_cast<const Vec3*>(v);
        return Json::array({p.x, p.y, p.z});
    }
};

/// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quat> : SimpleCodec<Quat, FieldKind::Quat> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        float f[3];
        if (Detail::ReadFloats(j, f, 3, ctx, "Euler degrees [x, y, z]")) *static_cast<Quat*>(v) = Math::Euler(f[0], f[1], f[2]);
    }
    Json Write(const void* v, const WriteContext&) const override {
        // A quaternion does not keep the angles it was built from, so the triple written can
        // differ from the one once read and still mean the same rotation.
        Vec3 e = Math::ToEuler(*static_cast<const Quat*>(v));
        return Json::array({e.x, e.y, e.z});
    }
};

/// Colours: [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Rgba> : SimpleCodec<Rgba, FieldKind::Color> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override;
    Json Write(const void* v, const WriteContext&) const override;
};

/// Ref<Entity>: a child path from the template's root ("." is the root itself), or null for none.
template <>
struct FieldCodec<Ref<Entity>> : SimpleCodec<Ref<Entity>, FieldKind::EntityRef> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        // Null is accepted without touching the ref, which keeps the value it had before the read.
        if (j.is_null()) return;
        if (!j.is_string()) return ctx.Error("expected a child path string or null, found " + JsonTypeName(j));
        auto* ref = static_cast<Ref<Entity>*>(v);
        // The callback holds the bare address of the ref. The object that contains it must not
        // move or be destroyed before the queue is worked through.
        ctx.Defer(j.get<std::string>(), [ref](Entity* e) -> std::string {
            if (!e) return "no entity at this child path";
            Detail::ResolveEntityRef(e, *ref);
            return "";
        });
    }
    Json Write(const void* v, const WriteContext& w) const override {
        auto& r = *static_cast<const Ref<Entity>*>(v);
        // An unset ref becomes null, which Read accepts again.
        return r ? Json(Detail::EntityPath(r.Get(), w.root)) : Json(nullptr);
    }
};

/// Ref<SomeComponent>: the child path of the entity that carries it.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> : SimpleCodec<Ref<T>, FieldKind::ComponentRef> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        if (j.is_null()) return;
        if (!j.is_string()) return ctx.Error("expected a child path string or null, found " + JsonTypeName(j));
        auto* ref = static_cast<Ref<T>*>(v);
        ctx.Defer(j.get<std::string>(), [ref](Entity* e) -> std::string {
            if (!e) return "no entity at this child path";
            // The JSON names only the entity; which component is meant follows from T. The ref is
            // assigned only once that component is found, so both failures leave it unchanged.
            T* c = e->template GetComponent<T>();
            if (!c) return "the entity '" + e->Name() + "' has no " + std::string(T::TYPE);
            *ref = Ref<T>(c);
            return "";
        });
    }
    Json Write(const void* v, const WriteContext& w) const override {
        auto& r = *static_cast<const Ref<T>*>(v);
        // Writes the path of the owning entity, matching the lookup in Read.
        return r ? Json(Detail::EntityPath(&r->GetEntity(), w.root)) : Json(nullptr);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> : SimpleCodec<std::vector<T>, FieldKind::List> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        if (!j.is_array()) return ctx.Error("expected a list, found " + JsonTypeName(j));
        auto& out = *static_cast<std::vector<T>*>(v);
        // The JSON list replaces the default entries and is not added to them. An element that
        // fails to read therefore holds a fresh T, not its earlier value: [1, "x", 3] read as ints
        // gives 1, 0, 3 and one error.
        out.clear();
        out.resize(j.size());  // references into it are taken below: no reallocation after this
        for (size_t i = 0; i < j.size(); ++i) {
            // The index becomes a path segment, so an error or a deferred reference points at the
            // element and not just at the list.
            ReadContext::Scope s(ctx, std::to_string(i));
            FieldCodec<T>::Get().Read(j[i], &out[i], ctx);
        }
    }
    Json Write(const void* v, const WriteContext& w) const override {
        Json a = Json::array();
        for (auto& e : *static_cast<const std::vector<T>*>(v)) a.push_back(FieldCodec<T>::Get().Write(&e, w));
        return a;
    }
    const FieldCodecBase& Element() const { return FieldCodec<T>::Get(); }
};

/// Plain records with their own Visit(SettingsVisitor&), written as JSON objects.
void ReadStruct(const Json& j, ReadContext& ctx, const std::function<void(SettingsVisitor&)>& visit);
Json WriteStruct(const WriteContext& w, const std::function<void(SettingsVisitor&)>& visit);

// Components have a Visit as well, but are shut out here: a setting refers to one through Ref<T>
// and does not hold it as a nested record.
template <class T>
concept VisitableStruct = requires(T& t, SettingsVisitor& v) { t.Visit(v); } && !std::is_base_of_v<Component, T>;

template <class T>
struct FieldCodec<T, std::enable_if_t<VisitableStruct<T>>> : SimpleCodec<T, FieldKind::Struct> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        // The lambda is the only part that knows T, which lets ReadStruct be an ordinary function
        // outside the template.
        ReadStruct(j, ctx, [v](SettingsVisitor& vis) { static_cast<T*>(v)->Visit(vis); });
    }
    Json Write(const void* v, const WriteContext& w) const override {
        // Visit takes its object as mutable because the same method serves reading. The cast is
        // sound only while the visitor used for writing leaves the fields alone.
        return WriteStruct(w, [v](SettingsVisitor& vis) { const_cast<T*>(static_cast<const T*>(v))->Visit(vis); });
    }
};

/// Enums by name. Declare next to the enum:
///   enum class Temper { Aggressive, Calm };
///   WY_ENUM(Temper, "Aggressive", "Calm")
/// (names in the order of the values 0, 1, 2 ...), written at global scope
/// with the enum's qualified name. JSON holds the name or the number.
template <class E>
struct EnumNames;

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : SimpleCodec<E, FieldKind::Enum> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        const auto& names = EnumNames<E>::Names();
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == j.get<std::string>()) {
                    *static_cast<E*>(v) = static_cast<E>(i);
                    return;
                }
        } else if (int n = -1; j.is_number_integer() && Detail::ReadInt(j, n) && n >= 0 && static_cast<size_t>(n) < names.size()) {
            *static_cast<E*>(v) = static_cast<E>(n);
            return;
        }
        std::string list;
        for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
        ctx.Error("expected one of " + list + ", found " + j.dump());
    }
    Json Write(const void* v, const WriteContext&) const override {
        return EnumNames<E>::Names().at(static_cast<size_t>(*static_cast<const E*>(v)));
    }
    std::vector<std::string> EnumNameList() const override { return Engine::EnumNames<E>::Names(); }
};

// Specialises EnumNames for one enum. The list is a local static, built on first use, so no other
// static's initialisation order matters.
#define WY_ENUM(E, ...)                                                          \
    template <>                                                                  \
    struct Engine::EnumNames<E> {                                                \
        static const std::vector<std::string>& Names() {                         \
            static const std::vector<std::string> names{__VA_ARGS__};            \
            return names;                                                        \
        }                                                                        \
    };

}  // namespace Engine
