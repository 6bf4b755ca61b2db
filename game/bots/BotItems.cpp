/*
 * Lets bots find, query and fire the item holder through a plain Component pointer, so callers
 * need not know AbilityHolder. Whether that header exists decides at compile time between the real
 * functions and stubs with the same signatures. FindHolder supplies the pointer that the other
 * calls take, and they accept null as "no holder".
 */
#include "game/bots/BotItems.h"

#include "engine/scene/Entity.h"

#include <string_view>
#include <type_traits>

#if __has_include("game/items/AbilityHolder.h")
#include "engine/content/FieldCodec.h"
#include "game/items/AbilityHolder.h"
#define WY_BOTS_HAVE_ITEMS 1
#else
#define WY_BOTS_HAVE_ITEMS 0
#endif

namespace Game {

#if WY_BOTS_HAVE_ITEMS

namespace {
template <class H>
std::string TypeOf(const H& h) {
    // The first form that compiles for the holder's item type wins: a string view, then ToString,
    // then the enum name table. This has to stay a template, since only there does if constexpr
    // discard the branches that would not compile.
    if constexpr (requires { std::string_view(h.CurrentItemType()); })
        return std::string(std::string_view(h.CurrentItemType()));
    else if constexpr (requires { ToString(h.CurrentItemType()); })
        return std::string(ToString(h.CurrentItemType()));
    else if constexpr (requires { Engine::EnumNames<std::decay_t<decltype(h.CurrentItemType())>>::Names(); }) {
        const auto& names = Engine::EnumNames<std::decay_t<decltype(h.CurrentItemType())>>::Names();
        // The enum value serves as an index into the names. A negative one becomes a huge size_t,
        // so the single upper bound check rejects it too.
        auto i = static_cast<size_t>(h.CurrentItemType());
        return i < names.size() ? names[i] : std::string(BotItems::UNKNOWN_ITEM);
    }
    else
        return std::string(BotItems::UNKNOWN_ITEM);
}
}  // namespace

Engine::Component* BotItems::FindHolder(const Engine::Entity& entity) {
    return entity.GetComponentInParent<AbilityHolder>();
}
bool BotItems::IsAbilityExist(Engine::Component* holder) {
    // The cast is unchecked, so a non-null holder must really be an AbilityHolder, as FindHolder
    // returns.
    return holder && static_cast<AbilityHolder*>(holder)->IsAbilityExist();
}
std::string BotItems::CurrentItemType(Engine::Component* holder) {
    return holder ? TypeOf(*static_cast<AbilityHolder*>(holder)) : std::string(UNKNOWN_ITEM);
}
void BotItems::Activate(Engine::Component* holder) {
    if (holder) static_cast<AbilityHolder*>(holder)->Activate();
}
bool BotItems::ItemsAvailable() { return true; }

#else

Engine::Component* BotItems::FindHolder(const Engine::Entity&) { return nullptr; }
bool BotItems::IsAbilityExist(Engine::Component*) { return false; }
std::string BotItems::CurrentItemType(Engine::Component*) { return std::string(UNKNOWN_ITEM); }
void BotItems::Activate(Engine::Component*) {}
bool BotItems::ItemsAvailable() { return false; }

#endif

}  // namespace Game
