/*
 * Supplies the shared parts of car items: finding the carrier, the icon setting and the activation
 * and completion events. Derived items call the Raise methods from their own work.
 */
#include "game/items/CarItem.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/items/ItemEvents.h"

namespace Game {

Car* CarItem::Carrier() const { return GetEntity().GetComponentInParent<Car>(); }

void CarItem::Visit(Engine::SettingsVisitor& v) { v.Field("_icon", _icon); }

void CarItem::Inject(Engine::Container& c) { _events = c.Resolve<ItemEvents>(); }

void CarItem::RaiseActivated() {
    if (_events) _events->Activated.Invoke(*this);
}

void CarItem::RaiseCompleted() {
    // The item's own listeners are told before the match-wide ones.
    Completed.Invoke(*this);
    if (_events) _events->Completed.Invoke(*this);
}

}  // namespace Game
