/*
 * Draws item templates by weight and reads an item's type and icon straight from the template's
 * JSON, so nothing has to be spawned to learn them. TypeOf and IconOf share ItemComponent, which
 * takes the first component whose type is a known item kind.
 */
#include "game/items/CarItemsConfig.h"

#include "engine/content/ContentError.h"
#include "game/items/CarItemKinds.h"
#include "libs/extensions/RandomExtensions.h"

#include <string_view>
#include <utility>

namespace Game {

// The weights are copied in table order, so the drawn position is also the index into _items. With
// weights 1 and 3 the second item has three chances in four.
int CarItemsConfig::GenerateIndex() const {
    if (_items.empty()) return -1;
    std::vector<float> weights;
    weights.reserve(_items.size());
    for (const auto& w : _items) weights.push_back(w.Weight);
    return Velmor::Extensions::RandomExtensions::IndexByWeight(weights);
}

std::shared_ptr<const Engine::Template> CarItemsConfig::GenerateItem() const {
    int i = GenerateIndex();
    if (i < 0) return nullptr;
    return _items[static_cast<size_t>(i)].CarItem.Get();
}

namespace {
// The settings of the item component of a template, with its type; nullptr when there is none.
const Engine::Json* ItemComponent(const Engine::Template& tpl, std::string_view& type) {
    const auto& root = tpl.Root();
    if (!root.is_object() || !root.contains("components") || !root["components"].is_array()) return nullptr;
    for (const auto& c : root["components"])
        if (c.is_object() && c.contains("type") && c["type"].is_string())
            if (const CarItemKind* kind = CarItemKindOfComponent(c["type"].get<std::string>())) {
                // The name comes from the kind, not from the temporary string of the lookup, which
                // is gone after this statement. Without a match `type` keeps the caller's value,
                // and TypeOf relies on that for "Unknown".
                type = kind->type;
                return &c;
            }
    return nullptr;
}
}  // namespace

std::string CarItemsConfig::TypeOf(const Engine::Template& tpl) {
    std::string_view type = "Unknown";
    ItemComponent(tpl, type);
    return std::string(type);
}

Engine::SpriteRef CarItemsConfig::IconOf(const Engine::Template& tpl, Engine::ContentLibrary* library) {
    Engine::SpriteRef icon;
    std::string_view type;
    const Engine::Json* item = ItemComponent(tpl, type);
    if (!item || !item->contains("_icon")) return icon;
    Engine::ContentErrors errors;
    Engine::ReadContext ctx(tpl.Path(), errors, library);
    Engine::FieldCodec<Engine::SpriteRef>::Get().Read((*item)["_icon"], &icon, ctx);
    return icon;
}

}  // namespace Game
