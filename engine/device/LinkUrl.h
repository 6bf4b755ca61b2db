#pragma once
// An address a component opens with the system, as a content setting. Content
// that gives anything but an https:// address (or "") is a located error.
//   {"type": "UIPrivacyView", "_privacyUrl": "https://example.org/privacy"}
#include "engine/content/FieldCodec.h"
#include "engine/device/Links.h"

#include <string>

namespace Engine {

struct LinkUrl {
    std::string value;
    bool Empty() const { return value.empty(); }
};

template <>
struct FieldCodec<LinkUrl> : SimpleCodec<LinkUrl, FieldKind::String> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        if (!j.is_string()) return ctx.Error("expected an https:// address, found " + JsonTypeName(j));
        const std::string url = j.get<std::string>();
        if (std::string why = url.empty() ? "" : Links::Refusal(url); !why.empty())
            return ctx.Error("expected an https:// address, found \"" + url + "\" (" + why + ")");
        static_cast<LinkUrl*>(v)->value = url;
    }
    Json Write(const void* v, const WriteContext&) const override { return static_cast<const LinkUrl*>(v)->value; }
};

}  // namespace Engine
