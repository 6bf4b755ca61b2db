#pragma once
// Base of every item a car carries (Minigun, Cannon, Saw, Bomb, Boost, Shield,
// Heal). An instance sits on the car at an attachment point, is activated
// once, does its work for a while, raises Completed and is then shrunk away
// and destroyed by the car's AbilityHolder.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/SpriteSheet.h"

#include <string_view>

namespace Game {

class ItemEvents;

class Car;

class CarItem : public Engine::Component {
public:
    /// Raised once when the item's work is over (argument: the item itself).
    Engine::Event<CarItem&> Completed;

    /// Starts the item's work.
    virtual void Activate() = 0;
    /// The item's type name ("Minigun", ...), compared exactly.
    virtual std::string_view Type() const = 0;
    virtual bool IsActivated() const = 0;
    /// How long the work lasts, s (the button's cooldown).
    virtual float Duration() const = 0;

    const Engine::SpriteRef& Icon() const { return _icon; }
    /// The car carrying this item (on a parent entity), or nullptr.
    Car* Carrier() const;

    void Visit(Engine::SettingsVisitor& v) override;
    /// Items that inject more call this first.
    void Inject(Engine::Container& c) override;
    void OnDestroy() override { OnItemDestroyed(); }

protected:
    /// Raises Completed and the match's ItemEvents::Completed.
    void RaiseCompleted();
    /// Raises the match's ItemEvents::Activated.
    void RaiseActivated();
    ItemEvents* Events() const { return _events; }
    /// Runs when the item's entity is destroyed.
    virtual void OnItemDestroyed() {}

private:
    Engine::SpriteRef _icon;  // shown on the activation button
    ItemEvents* _events = nullptr;
};

}  // namespace Game
