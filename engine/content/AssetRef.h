/*
 * Lets a settings field hold a shared pointer to an asset while the file holds just its path.
 * Reading goes through LoadAssetForRef, which loads the asset and compares its type, and then
 * casts to T; writing gives back the asset's path, or null for an empty reference.
 */
#pragma once
// A setting naming a configuration asset by content path. The asset is loaded
// (and checked to be of type T) while the setting is read.
#include "engine/content/Asset.h"
#include "engine/content/FieldCodec.h"

#include <memory>

namespace Engine {

std::shared_ptr<Asset> LoadAssetForRef(const std::string& path, std::string_view expectedType, ReadContext& ctx);

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::shared_ptr<T> asset) : _asset(std::move(asset)) {}
    T* Get() const { return _asset.get(); }
    T* operator->() const { return _asset.get(); }
    T& operator*() const { return *_asset; }
    explicit operator bool() const { return static_cast<bool>(_asset); }
    const std::shared_ptr<T>& Shared() const { return _asset; }
    bool operator==(const AssetRef& o) const { return _asset == o._asset; }

private:
    std::shared_ptr<T> _asset;
};

template <class T>
struct FieldCodec<AssetRef<T>> : SimpleCodec<AssetRef<T>, FieldKind::AssetRef> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override {
        // Null, like a failed load, leaves the reference the setting already holds in place.
        if (j.is_null()) return;
        if (!j.is_string()) return ctx.Error("expected an asset path string or null, found " + JsonTypeName(j));
        auto any = LoadAssetForRef(j.get<std::string>(), T::TYPE, ctx);
        // The cast is not checked at run time: it holds because the asset's type name was compared
        // with T::TYPE.
        if (any) *static_cast<AssetRef<T>*>(v) = AssetRef<T>(std::static_pointer_cast<T>(any));
    }
    Json Write(const void* v, const WriteContext&) const override {
        auto& r = *static_cast<const AssetRef<T>*>(v);
        return r ? Json(r->AssetPath()) : Json(nullptr);
    }
};

}  // namespace Engine
