#pragma once
// Every kind of car item, registered once: the component that content names, the type the
// rest of the game reads (icons, pick-ups, the bots' conditions, analytics) and the point of
// the car it sits on. An eighth item is one RegisterItem line in CarItemKinds.cpp plus its
// content; the items' content test then asks for its template and icon.
#include <span>
#include <string_view>

namespace Engine {
class ComponentRegistry;
}

namespace Game {

/// Where an item sits on its car: the roof, the nose, the tail, or the body itself.
enum class ItemMount { Up, Forward, Back, Body };

struct CarItemKind {
    std::string_view component;  // the component's registered name ("MinigunCarItem")
    std::string_view type;       // the item's type ("Minigun")
    ItemMount mount;
    void (*registerComponent)(Engine::ComponentRegistry&);
};

/// Every kind, in one order.
std::span<const CarItemKind> CarItemKinds();
/// The kind of a type or of a component name; nullptr when there is none.
const CarItemKind* CarItemKindOfType(std::string_view type);
const CarItemKind* CarItemKindOfComponent(std::string_view component);
/// Registers the component of every kind.
void RegisterCarItemComponents(Engine::ComponentRegistry& registry);

}  // namespace Game
