/*
 * Splits label markup into a flat list of styled spans in one pass from left to right. Run cuts
 * the source at breaks and '<', and Tag either acts on a tag or refuses it, in which case the '<'
 * goes out as text. Size and colour tags sit in `_open` until closed, and each new span gets a
 * snapshot of the style they add up to. Spans own copies of their text, so they may outlive the
 * source.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace Engine {

namespace {

// The sum of the open tags, with defaults that mean the label's own size and colour.
struct Style {
    float sizeScale = 1;
    float sizePx = 0;
    bool hasColor = false;
    Rgba color;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Strips one matching pair of quotes; a lone or mismatched quote stays and makes the value parsers
// fail.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

// The number must fill the whole trimmed text, so "12x" fails. std::from_chars ignores the locale
// and takes no leading '+'.
bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseIndex(std::string_view s, int& out) {
    s = Unquote(s);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

// Size values: "150%" and "1.5em" (relative), "24" or "24px" (absolute px).
struct SizeSpec {
    bool relative = true;
    float value = 1;
};

// "150%" and "1.5em" both give a relative 1.5, while "24px" and "24" give an absolute 24. Zero and
// negative sizes are refused; a sizePx of 0 would read as no absolute size at all.
bool ParseSize(std::string_view v, SizeSpec& out) {
    v = Unquote(v);
    float f = 0;
    if (v.ends_with('%')) {
        if (!ParseFloat(v.substr(0, v.size() - 1), f) || f <= 0) return false;
        out = {true, f / 100.0f};
        return true;
    }
    if (v.ends_with("em")) {
        if (!ParseFloat(v.substr(0, v.size() - 2), f) || f <= 0) return false;
        out = {true, f};
        return true;
    }
    if (v.ends_with("px")) v.remove_suffix(2);
    if (!ParseFloat(v, f) || f <= 0) return false;
    out = {false, f};
    return true;
}

// `isColor` tells which of the other two fields counts.
struct OpenTag {
    bool isColor = false;
    Rgba color;
    SizeSpec size;
};

class Parser {
public:
    explicit Parser(std::string_view src) : _src(src) {}

    std::vector<RichTextSpan> Run() {
        size_t i = 0;
        while (i < _src.size()) {
            char c = _src[i];
            if (c == '\n') {
                Break();
                ++i;
            } else if (c == '\r') {
                ++i;  // "\r\n" is one break; a lone '\r' is dropped
            } else if (c == '<') {
                size_t close = _src.find('>', i + 1);
                size_t nextOpen = _src.find('<', i + 1);
                // A second '<' before the '>' means the first one opens no tag. In "a < b <br>"
                // the first '<' becomes text and the scan, resuming just after it, still finds the
                // break.
                if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close) ||
                    !Tag(_src.substr(i + 1, close - i - 1))) {
                    // Only the '<' is emitted; the rest of a refused tag is scanned as ordinary
                    // text and joins the same span, so "<b>x" comes out whole.
                    Text(_src.substr(i, 1));
                    ++i;
                } else {
                    i = close + 1;
                }
            } else {
                // The character at `i` is none of these three, so `end` lies past `i` and the loop
                // advances.
                size_t end = _src.find_first_of("<\n\r", i);
                if (end == std::string_view::npos) end = _src.size();
                Text(_src.substr(i, end - i));
                i = end;
            }
        }
        // Moves the result out, so a Parser is good for one Run.
        return std::move(_spans);
    }

private:
    // The style in force: every open tag applied in order on the label's own.
    Style Current() const {
        // Relative sizes multiply: 150% inside 200% gives a scale of 3. Inside <size=24>, 150%
        // also raises sizePx to 36. An absolute size replaces an earlier sizePx but leaves
        // sizeScale as it was. The last colour wins.
        Style st;
        for (const OpenTag& t : _open) {
            if (t.isColor) {
                st.hasColor = true;
                st.color = t.color;
            } else if (t.size.relative) {
                st.sizeScale *= t.size.value;
                if (st.sizePx > 0) st.sizePx *= t.size.value;
            } else {
                st.sizePx = t.size.value;
            }
        }
        return st;
    }

    RichTextSpan Styled(RichTextSpan::Kind kind) const {
        RichTextSpan s;
        s.kind = kind;
        const Style st = Current();
        s.sizeScale = st.sizeScale;
        s.sizePx = st.sizePx;
        s.hasColor = st.hasColor;
        s.color = st.color;
        return s;
    }

    void Text(std::string_view t) {
        if (t.empty()) return;
        RichTextSpan s = Styled(RichTextSpan::Kind::Text);
        // Joins neighbouring text of equal style, so refused tags and dropped '\r' characters
        // don't split a run.
        if (!_spans.empty() && _spans.back().kind == RichTextSpan::Kind::Text && _spans.back().SameStyle(s)) {
            _spans.back().text.append(t);
            return;
        }
        s.text = std::string(t);
        _spans.push_back(std::move(s));
    }

    void Break() { _spans.push_back(Styled(RichTextSpan::Kind::LineBreak)); }

    // One tag's inside (between '<' and '>'); false when it is not a tag we know.
    bool Tag(std::string_view body) {
        std::string_view t = Trim(body);
        if (t.empty()) return false;
        // Closing tags are told apart first, since the name loop below accepts letters only.
        if (t.front() == '/') return CloseTag(Trim(t.substr(1)));
        std::string name;
        size_t k = 0;
        while (k < t.size() && (std::isalpha(static_cast<unsigned char>(t[k])))) name += static_cast<char>(std::tolower(t[k++]));
        std::string_view rest = t.substr(k);
        // Nothing but spaces may follow the name, so "<br/>" is shown as text.
        if (name == "br" && Trim(rest).empty()) {
            Break();
            return true;
        }
        if (name == "sprite") return SpriteTag(rest);
        // The '=' must touch the name here: "<size=24>" works, "<size =24>" is text. Sprite tags
        // are handled above because they allow spaces and the index form.
        if (rest.empty() || rest.front() != '=') return false;
        std::string_view value = rest.substr(1);
        if (name == "size") {
            OpenTag tag;
            // The tag is pushed only after its value parses, so a refused tag leaves the style
            // untouched.
            if (!ParseSize(value, tag.size)) return false;
            _open.push_back(tag);
            return true;
        }
        if (name == "color" || name == "colour") {
            OpenTag tag;
            tag.isColor = true;
            if (!RichText::ParseColor(Unquote(value), tag.color)) return false;
            _open.push_back(tag);
            return true;
        }
        return false;
    }

    bool CloseTag(std::string_view name) {
        std::string n;
        for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (n == "colour") n = "color";
        if (n != "size" && n != "color") return false;
        bool color = n == "color";
        // Searches from the innermost tag outwards and removes the nearest of the same kind, even
        // when others opened later. In "<color=red><size=24>a</color>b" the "b" loses the red but
        // keeps its 24 px. Testing before the decrement keeps the unsigned index from wrapping.
        for (size_t i = _open.size(); i-- > 0;)
            if (_open[i].isColor == color) {
                _open.erase(_open.begin() + static_cast<long>(i));
                return true;
            }
        return false;  // nothing of this kind is open
    }

    bool SpriteTag(std::string_view rest) {
        int index = -1;
        std::string_view r = Trim(rest);
        if (!r.empty() && r.front() == '=') {
            // A negative or malformed index refuses the tag; whether the sheet has such a sprite
            // is not checked here.
            if (!ParseIndex(r.substr(1), index)) return false;
        } else {
            // <sprite index=0>
            if (!r.starts_with("index")) return false;
            r = Trim(r.substr(5));
            if (r.empty() || r.front() != '=' || !ParseIndex(r.substr(1), index)) return false;
        }
        RichTextSpan s = Styled(RichTextSpan::Kind::Sprite);
        s.sprite = index;
        _spans.push_back(std::move(s));
        return true;
    }

    std::string_view _src;
    std::vector<OpenTag> _open;
    std::vector<RichTextSpan> _spans;
};

}  // namespace

std::vector<RichTextSpan> RichText::Parse(std::string_view source) { return Parser(source).Run(); }

std::string RichText::PlainText(const std::vector<RichTextSpan>& spans) {
    std::string out;
    for (const auto& s : spans) {
        if (s.kind == RichTextSpan::Kind::Text) out += s.text;
        else if (s.kind == RichTextSpan::Kind::LineBreak) out += '\n';
    }
    return out;
}

// `out` is written only on success. Hex digits may be in either case, but names must match in
// lower case.
bool RichText::ParseColor(std::string_view text, Rgba& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 1 for the six-digit form. Each pair of digits fills one channel: "80" is
        // 8 * 16 + 0 = 128, or about 0.502.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    struct Named {
        std::string_view name;
        Rgba color;
    };
    static const Named NAMES[] = {{"white", {1, 1, 1}},       {"black", {0, 0, 0}},     {"red", {1, 0, 0}},
                                  {"green", {0, 1, 0}},       {"blue", {0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f}},
                                  {"orange", {1, 0.5f, 0}},   {"grey", {0.5f, 0.5f, 0.5f}},
                                  {"gray", {0.5f, 0.5f, 0.5f}}};
    for (const auto& n : NAMES)
        if (text == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

}  // namespace Engine
