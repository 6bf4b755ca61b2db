/*
 * Converts JSON to typed settings and back where the codecs need more than the header holds. The
 * number readers mostly answer true or false and leave the message to the calling codec, which
 * reports through the ReadContext so that the fault carries its JSON path. Nested records pass the
 * same context on to ContentLibrary, so their paths extend the outer one. A rejected number or
 * colour leaves the setting as it was.
 */
#include "engine/content/FieldCodec.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldDomain.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace Engine {

// Segments "children" and "2" give "/children/2"; with no open Scope the result is empty, meaning
// the document's root.
std::string ReadContext::Path() const {
    std::string p;
    for (const std::string& s : _path) {
        p += '/';
        p += s;
    }
    return p;
}

// Names a member below the current path without opening a Scope for it, so the segment stack stays
// unchanged.
void ReadContext::ErrorAt(std::string_view segment, std::string message) {
    _errors.Add(_file, Path() + "/" + std::string(segment), std::move(message));
}

bool ParseJson(std::string_view text, const std::string& file, Json& out, ContentErrors& errors) {
    try {
        // parse throws before the assignment, so a failed parse leaves `out` untouched.
        out = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
        std::string what = e.what();
        size_t close = what.find("] ");
        errors.Add(file, "", "not valid JSON: " + (close == std::string::npos ? what : what.substr(close + 2)));
        return false;
    }
}

// Scalars are quoted with their value, lists and objects by kind only, which keeps messages short.
std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean (" + j.dump() + ")";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number (" + j.dump() + ")";
        case Json::value_t::string: return "a string (" + j.dump() + ")";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

namespace Detail {

bool ReadInt(const Json& j, int& out) {
    constexpr int64_t LOW = std::numeric_limits<int>::min(), HIGH = std::numeric_limits<int>::max();
    // Tested first because is_number_integer is also true for unsigned values, and one beyond
    // int64 would turn negative in the signed read below.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(HIGH)) return false;
        out = static_cast<int>(j.get<uint64_t>());
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t n = j.get<int64_t>();
        if (n < LOW || n > HIGH) return false;
        out = static_cast<int>(n);
        return true;
    }
    // Whole numbers written with a fraction or exponent arrive here: 2e3 is stored as a float and
    // yields 2000.
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    // The comparisons are false for NaN; the cast happens only inside the range.
    if (!(d >= static_cast<double>(LOW) && d <= static_cast<double>(HIGH)) || d != std::trunc(d)) return false;
    out = static_cast<int>(d);
    return true;
}

bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Written as a negated <= so that NaN fails too.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

// Elements are stored as they pass, so a false return can leave `out` half filled: callers read
// into a scratch array and copy it only on true.
bool ReadFloats(const Json& j, float* out, int n, ReadContext& ctx, std::string_view what) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        ctx.Error("expected " + std::string(what) + ", found " + JsonTypeName(j));
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!ReadFloat(j[static_cast<size_t>(i)], out[i])) {
            ctx.Error("expected " + std::string(what) + " of finite numbers, found " + j.dump());
            return false;
        }
    }
    return true;
}

// The codec writes straight into `value`, so the old number is saved first. With a default of 3
// and a domain of 0 or more, reading -1 stores -1, fails Holds, puts 3 back and adds an error.
// Kinds other than Int and Float are read without a domain check.
void ReadInDomain(const Json& j, const FieldCodecBase& codec, void* value, const FieldDomain& domain, ReadContext& ctx) {
    const bool whole = codec.Kind() == FieldKind::Int;
    if (!whole && codec.Kind() != FieldKind::Float) return codec.Read(j, value, ctx);
    // Read returns nothing, so a grown error count is the only sign that it failed.
    const size_t faults = ctx.Errors().Count();
    const int oldInt = whole ? *static_cast<int*>(value) : 0;
    const float oldFloat = whole ? 0.0f : *static_cast<float*>(value);
    codec.Read(j, value, ctx);
    if (ctx.Errors().Count() != faults) return;  // the codec said what was wrong
    const double read = whole ? *static_cast<int*>(value) : *static_cast<float*>(value);
    if (domain.Holds(read)) return;
    if (whole) *static_cast<int*>(value) = oldInt;
    else *static_cast<float*>(value) = oldFloat;
    ctx.Error("expected " + std::string(whole ? "a whole number" : "a number") + " " + domain.Describe() + ", found " +
              JsonTypeName(j));
}

void ResolveEntityRef(Entity* found, Ref<Entity>& out) { out = Ref<Entity>(found); }

// The root becomes "." because that is how a reference to it is spelled in content.
std::string EntityPath(const Entity* e, const Entity* root) {
    if (!e) return "";
    if (e == root) return ".";
    return e->PathFrom(root);
}

}  // namespace Detail

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void FieldCodec<Rgba>::Read(const Json& j, void* v, ReadContext& ctx) const {
    auto* out = static_cast<Rgba*>(v);
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The sizes include the '#': six or eight digits.
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            // Alpha starts at 1, so a colour given without it is opaque.
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each step takes one digit pair: i = 2 reads s[3] and s[4] into c[1]. "#FF8000" gives
            // 1, 128/255 (about 0.502) and 0.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0) ok = false;
                else c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                *out = {c[0], c[1], c[2], c[3]};
                return;
            }
        }
        ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + j.dump());
        return;
    }
    // Components are not clamped to 0..1.
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        if (Detail::ReadFloats(j, c, static_cast<int>(j.size()), ctx, "[r, g, b] or [r, g, b, a]")) *out = {c[0], c[1], c[2], c[3]};
        return;
    }
    ctx.Error("expected a colour [r, g, b, a] or \"#RRGGBB\", found " + JsonTypeName(j));
}

// Writes four numbers whatever form was read, so "#FF0000" comes back as [1, 0, 0, 1].
Json FieldCodec<Rgba>::Write(const void* v, const WriteContext&) const {
    auto& c = *static_cast<const Rgba*>(v);
    return Json::array({c.r, c.g, c.b, c.a});
}

// Checking the kind here means a list or number gives one error at this path and `visit` is not
// run.
void ReadStruct(const Json& j, ReadContext& ctx, const std::function<void(SettingsVisitor&)>& visit) {
    if (!j.is_object()) return ctx.Error("expected an object, found " + JsonTypeName(j));
    ContentLibrary::ReadSettings(j, ctx, visit);
}

Json WriteStruct(const WriteContext& w, const std::function<void(SettingsVisitor&)>& visit) {
    return ContentLibrary::WriteSettings(w, visit);
}

}  // namespace Engine
