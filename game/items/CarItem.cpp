#include "game/items/CarItem.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/items/ItemEvents.h"

namespace Game {

Car* CarItem::Carrier() const { return GetEntity().GetComponentInParent<Car>(); }

void CarItem::Visit(Engine::SettingsVisitor& v) { v.Field("_icon", _icon); }

void CarItem::RaiseActivated() { ItemEvents::Activated.Invoke(*this); }

void CarItem::RaiseCompleted() {
    Completed.Invoke(*this);
    ItemEvents::Completed.Invoke(*this);
}

}  // namespace Game
