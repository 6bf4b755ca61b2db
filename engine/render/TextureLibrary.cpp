/*
 * Maps a texture path to a renderer texture, making it on first request and answering from the
 * cache afterwards. Paths come from the content folder, except one built-in soft dot that is
 * computed here.
 */
#include "engine/render/TextureLibrary.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <cmath>
#include <vector>

namespace Engine {

TextureId TextureLibrary::Get(std::string_view path) {
    if (path.empty()) return 0;
    if (auto it = _cache.find(path); it != _cache.end()) return it->second;
    TextureId id = Make(path);
    // Failures are stored as 0 too, so a bad path logs its error once rather than every frame, and
    // isn't tried again from this cache.
    _cache.emplace(std::string(path), id);
    return id;
}

TextureId TextureLibrary::Make(std::string_view path) {
    if (path == SOFT_DOT) {
        constexpr int N = 32;
        std::vector<uint8_t> px(N * N * 4, 255);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                // Samples pixel centres, from -0.96875 to 0.96875, which keeps the dot symmetric.
                float dx = (static_cast<float>(x) + 0.5f) / N * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / N * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Fades smoothly to nothing at the rim: halfway out, 0.75² = 0.5625, stored as
                // 143. Colour stays white, so only alpha shapes the dot.
                float a = d >= 1 ? 0.0f : (1 - d * d) * (1 - d * d);
                px[(y * N + x) * 4 + 3] = static_cast<uint8_t>(Math::Clamp01(a) * 255.0f);
            }
        return _renderer.CreateTexture(N, N, px.data());
    }
    if (!_content) {
        Log::Error("TextureLibrary", "no content folder to load the texture '" + std::string(path) + "' from");
        return 0;
    }
    auto file = _content->Resolve(path);
    if (file.empty()) {
        Log::Error("TextureLibrary", "the texture path '" + std::string(path) + "' leaves the content folder");
        return 0;
    }
    std::string error;
    Image img = Image::Load(file.string(), &error);
    if (img.Empty()) {
        Log::Error("TextureLibrary", error);
        return 0;
    }
    return _renderer.CreateTexture(img.width, img.height, img.rgba.data());
}

}  // namespace Engine
