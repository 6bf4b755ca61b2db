#pragma once
// Textures of sprites and particles by content path ("fx/smoke.png"), loaded
// once per renderer, plus built-in ones: "" (white) and "builtin:soft-dot"
// (a round dot fading to its rim, the default particle).
#include "engine/render/UiDrawList.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class Renderer;
class ContentLibrary;

class TextureLibrary {
public:
    static constexpr std::string_view SOFT_DOT = "builtin:soft-dot";

    TextureLibrary(Renderer& renderer, const ContentLibrary* content) : _renderer(renderer), _content(content) {}

    /// The texture of a path; the white texture (0) with one error line when it cannot be loaded.
    TextureId Get(std::string_view path);

private:
    TextureId Make(std::string_view path);

    Renderer& _renderer;
    const ContentLibrary* _content;
    std::map<std::string, TextureId, std::less<>> _cache;
};

}  // namespace Engine
