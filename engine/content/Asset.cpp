/*
 * Resolves the asset path of a setting into a loaded asset of the expected type. A failure is
 * reported through the read context and gives null.
 */
#include "engine/content/Asset.h"

#include "engine/content/AssetRef.h"
#include "engine/content/ContentLibrary.h"

#include <filesystem>

namespace Engine {

std::string Asset::AssetName() const { return std::filesystem::path(_assetPath).stem().string(); }

std::shared_ptr<Asset> LoadAssetForRef(const std::string& path, std::string_view expectedType, ReadContext& ctx) {
    ContentLibrary* lib = ctx.Library();
    if (!lib) {
        ctx.Error("cannot name the asset '" + path + "' here: no content library");
        return nullptr;
    }
    // Collected apart so that the first fault can be quoted at the place of the reference; the
    // others are passed on unchanged.
    ContentErrors inner;
    auto asset = lib->LoadAsset(path, inner);
    if (!asset) {
        ctx.Error("the asset '" + path + "' cannot be loaded" +
                  (inner.Empty() ? std::string() : ": " + inner.items.front().ToString()));
        for (size_t i = 1; i < inner.items.size(); ++i) ctx.Errors().items.push_back(inner.items[i]);
        return nullptr;
    }
    // The names must match exactly; AssetRef relies on this for its unchecked cast.
    if (asset->TypeName() != expectedType) {
        ctx.Error("expected an asset of type " + std::string(expectedType) + ", '" + path + "' is a " +
                  std::string(asset->TypeName()));
        return nullptr;
    }
    return asset;
}

}  // namespace Engine
