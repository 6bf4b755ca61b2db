/*
 * Converts a decorator reference between JSON and a shared pointer, in two forms: a string is the
 * content path of an asset, and an object describes a decorator inline, with its type name under
 * "asset" beside its settings. Read reports problems through the context and assigns the output
 * only at the very end, so a failed read leaves the old pointer in place. Write picks the form by
 * whether the decorator has an asset path.
 */
#include "libs/currency/CurrencyDecorator.h"

#include "engine/content/ContentLibrary.h"

namespace Engine {

using Velmor::Currency::CurrencyDecorator;

void FieldCodec<std::shared_ptr<CurrencyDecorator>>::Read(const Json& j, void* v, ReadContext& ctx) const {
    auto& out = *static_cast<std::shared_ptr<CurrencyDecorator>*>(v);
    ContentLibrary* library = ctx.Library();
    if (!library) return ctx.Error("cannot read a currency decorator here: no content library");
    std::shared_ptr<Asset> asset;
    if (j.is_string()) {
        ContentErrors inner;
        asset = library->LoadAsset(j.get<std::string>(), inner);
        if (!asset) {
            // The loader's own errors are passed on first, so the cause is reported along with the
            // failed path.
            for (auto& e : inner.items) ctx.Errors().items.push_back(e);
            return ctx.Error("the decorator '" + j.get<std::string>() + "' cannot be loaded");
        }
    } else if (j.is_object()) {
        if (!j.contains("asset") || !j["asset"].is_string())
            return ctx.ErrorAt("asset", "expected the decorator's type name");
        const std::string type = j["asset"].get<std::string>();
        asset = library->Registry().CreateAsset(type);
        if (!asset) return ctx.ErrorAt("asset", "unknown asset type '" + type + "'");
        // Tested before the settings are read, so an asset of another kind reports only its wrong
        // type.
        if (!std::dynamic_pointer_cast<CurrencyDecorator>(asset))
            return ctx.ErrorAt("asset", "expected a currency decorator, '" + type + "' is not one");
        // The context may already hold errors from elsewhere, so only a growing count means that
        // this decorator failed. Check runs only on settings that were read without errors, and
        // OnLoaded only after Check has passed.
        const size_t before = ctx.Errors().Count();
        ContentLibrary::ReadSettings(j, ctx, [&](SettingsVisitor& s) { asset->Visit(s); }, {"asset"});
        if (ctx.Errors().Count() != before) return;
        asset->Check(ctx);
        if (ctx.Errors().Count() != before) return;
        asset->OnLoaded();
    } else {
        return ctx.Error("expected a decorator (a content path or an object), found " + JsonTypeName(j));
    }
    // Needed for the path form, where the loaded asset may be of any type.
    auto decorator = std::dynamic_pointer_cast<CurrencyDecorator>(asset);
    if (!decorator) return ctx.Error("expected a currency decorator, found " + std::string(asset->TypeName()));
    out = std::move(decorator);
}

Json FieldCodec<std::shared_ptr<CurrencyDecorator>>::Write(const void* v, const WriteContext&) const {
    const auto& d = *static_cast<const std::shared_ptr<CurrencyDecorator>*>(v);
    if (!d) return Json(nullptr);
    // A decorator with a path is written as that path alone, so its current settings are not
    // included.
    if (!d->AssetPath().empty()) return Json(d->AssetPath());
    Json out = ContentLibrary::WriteSettings({}, [&](SettingsVisitor& s) { d->Visit(s); });
    out["asset"] = std::string(d->TypeName());
    return out;
}

}  // namespace Engine
