/*
 * Keeps one compile-time table of item kinds and answers the lookups and the component
 * registration from it, so a line added there reaches them all.
 */
#include "game/items/CarItemKinds.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/content/ComponentRegistry.h"
#include "game/items/BombCarItem.h"
#include "game/items/BoostCarItem.h"
#include "game/items/CannonCarItem.h"
#include "game/items/HealCarItem.h"
#include "game/items/MinigunCarItem.h"
#include "game/items/SawCarItem.h"
#include "game/items/ShieldCarItem.h"

namespace Game {

namespace {

// T must offer TYPE and ITEM_TYPE as compile-time constants. The lambda captures nothing, so it
// converts to the plain function pointer in CarItemKind.
template <class T>
constexpr CarItemKind RegisterItem(ItemMount mount) {
    return {T::TYPE, T::ITEM_TYPE, mount, [](Engine::ComponentRegistry& r) { r.RegisterComponent<T>(); }};
}

constexpr CarItemKind KINDS[] = {
        RegisterItem<MinigunCarItem>(ItemMount::Up), RegisterItem<CannonCarItem>(ItemMount::Up),
        RegisterItem<SawCarItem>(ItemMount::Forward), RegisterItem<BombCarItem>(ItemMount::Up),
        RegisterItem<BoostCarItem>(ItemMount::Back),  RegisterItem<ShieldCarItem>(ItemMount::Body),
        RegisterItem<HealCarItem>(ItemMount::Up),
};

}  // namespace

std::span<const CarItemKind> CarItemKinds() { return KINDS; }

// The match is exact, so "Boost" is found and "boost" gives nullptr. The table is static, so the
// pointer stays valid for the whole run.
const CarItemKind* CarItemKindOfType(std::string_view type) {
    for (const auto& k : KINDS)
        if (k.type == type) return &k;
    return nullptr;
}

const CarItemKind* CarItemKindOfComponent(std::string_view component) {
    for (const auto& k : KINDS)
        if (k.component == component) return &k;
    return nullptr;
}

void RegisterCarItemComponents(Engine::ComponentRegistry& registry) {
    for (const auto& k : KINDS) k.registerComponent(registry);
}

}  // namespace Game
