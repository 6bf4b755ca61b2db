#pragma once
// An address a component opens with the system, as a content setting: an
// https:// address, or a page shipped in the content folder (an .html file,
// by its content path), opened from the game's own files. Content that gives
// anything else (another scheme, a page that is not there) is a located error.
//   {"type": "UIPrivacyView", "_privacyUrl": "https://example.org/privacy"}
//   {"type": "UIPrivacyView", "_privacyUrl": "legal/privacy.html"}
#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldCodec.h"
#include "engine/device/Links.h"

#include <cctype>
#include <string>

namespace Engine {

struct LinkUrl {
    std::string value;
    bool Empty() const { return value.empty(); }
    /// A page of the content folder rather than a web address.
    bool IsPage() const { return !value.empty() && value.find("://") == std::string::npos; }
};

template <>
struct FieldCodec<LinkUrl> : SimpleCodec<LinkUrl, FieldKind::String> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        if (!j.is_string()) return ctx.Error("expected an https:// address, found " + JsonTypeName(j));
        const std::string url = j.get<std::string>();
        if (LinkUrl{url}.IsPage()) {
            const ContentLibrary* content = ctx.Library();
            if (!IsPagePath(url) || !content || !content->Exists(url))
                return ctx.Error("expected an https:// address or an .html page of the content, found \"" + url +
                                 "\" (no such page)");
        } else if (std::string why = url.empty() ? "" : Links::Refusal(url); !why.empty()) {
            return ctx.Error("expected an https:// address, found \"" + url + "\" (" + why + ")");
        }
        static_cast<LinkUrl*>(v)->value = url;
    }
    Json Write(const void* v, const WriteContext&) const override { return static_cast<const LinkUrl*>(v)->value; }
    /// A plain relative path to an .html file: letters, digits, "_", "-", "." and "/", never "..".
    static bool IsPagePath(const std::string& path) {
        if (!path.ends_with(".html") || path.starts_with('/') || path.find("..") != std::string::npos) return false;
        for (unsigned char c : path)
            if (!std::isalnum(c) && c != '_' && c != '-' && c != '.' && c != '/') return false;
        return true;
    }
};

}  // namespace Engine
