/*
 * Gives the autopilot human faults by standing between the driver's wishes and the car. Named
 * builds the fault settings and Fit attaches them to a car as a component plus a steering filter.
 * The filter passes each steering request through Steer, which delays it and adds the wobble,
 * while the component's Update fires some items as soon as they appear.
 */
#include "game/tooling/PlayerModel.h"

#include "engine/random/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/items/AbilityHolder.h"
#include "game/items/CarItem.h"

#include <algorithm>
#include <memory>

namespace Game {

// The expert keeps the defaults, which hold no faults; the idle model differs from it only in not
// driving.
std::optional<PlayerModel> PlayerModel::Named(std::string_view name) {
    PlayerModel m;
    m.name = std::string(name);
    if (name == "expert") return m;
    if (name == "average") {
        m.reactionDelay = 0.25f;
        m.steeringNoise = 0.35f;
        m.itemMisuse = 0.3f;
        return m;
    }
    if (name == "novice") {
        m.reactionDelay = 0.5f;
        m.steeringNoise = 0.7f;
        m.itemMisuse = 0.6f;
        return m;
    }
    if (name == "idle") {
        m.drives = false;
        return m;
    }
    return std::nullopt;
}

std::string PlayerModel::Names() { return "expert, average, novice, idle"; }

float PlayerHands::Steer(float wanted, float now) {
    // Requests queue up with their times. With a delay of 0.25 s and requests at 0, 0.1 and 0.3 s,
    // the call at 0.3 s applies the one from 0, because the one from 0.1 is only 0.2 s old.
    _asked.emplace_back(now, wanted);
    // The newest request at least the delay old is what the hands do now (nothing before the first).
    while (_asked.size() > 1 && now - _asked[1].first >= _model.reactionDelay) _asked.pop_front();
    float steer = now - _asked.front().first >= _model.reactionDelay ? _asked.front().second : 0.0f;
    if (_model.steeringNoise > 0) {
        // One draw is held for the whole noise period, so the car drifts to a side instead of
        // trembling each frame.
        if (_noiseAt < 0 || now - _noiseAt >= _model.noisePeriod) {
            _noise = Engine::Random::Range(-_model.steeringNoise, _model.steeringNoise);
            _noiseAt = now;
        }
        steer += _noise;
    }
    return std::clamp(steer, -1.0f, 1.0f);
}

// A zero share returns before drawing, so it uses up no number of the shared generator.
bool PlayerHands::MisusesItem() const { return _model.itemMisuse > 0 && Engine::Random::Value() < _model.itemMisuse; }

namespace {

// The hands on the car: the steering filter, and items fired where they hit nothing.
class PlayerHandsOnCar : public Engine::Component {
    WY_COMPONENT(PlayerHandsOnCar)
public:
    void Setup(const PlayerModel& model) { _hands = std::make_unique<PlayerHands>(model); }
    PlayerHands* Hands() const { return _hands.get(); }

    void Update() override {
        if (!_hands || _hands->Model().itemMisuse <= 0) return;
        if (!_holder) _holder = GetEntity().GetComponentInChildren<AbilityHolder>();
        AbilityHolder* holder = _holder.Get();
        CarItem* item = holder ? holder->CurrentAbility() : nullptr;
        // The draw happens once per change of item, not each frame. An empty holder resets both
        // fields, so the next pick-up is drawn anew.
        if (item != _seen) {
            _seen = item;
            _wasting = item && _hands->MisusesItem();
        }
        if (_wasting && holder && holder->IsAbilityExist()) holder->Activate();
    }

private:
    std::unique_ptr<PlayerHands> _hands;
    Engine::Ref<AbilityHolder> _holder;
    const CarItem* _seen = nullptr;  // compared only
    bool _wasting = false;
};

}  // namespace

void PlayerHands::Fit(Car& car, const PlayerModel& model) {
    if (model.IsFaultless() || !model.drives) return;
    auto* on = car.GetEntity().GetComponent<PlayerHandsOnCar>();
    // A car fitted before keeps its component; Setup replaces the hands, and with them the queued
    // requests and the wobble.
    if (!on) on = &car.GetEntity().AddComponent<PlayerHandsOnCar>();
    on->Setup(model);
    Engine::Ref<PlayerHandsOnCar> hands(on);
    car.SetSteeringFilter([hands, &car](float wanted) {
        // Looked up on each call: once the component is gone, the driver's wish passes through
        // unchanged.
        PlayerHandsOnCar* h = hands.Get();
        return h && h->Hands() ? h->Hands()->Steer(wanted, car.GetTime().Now()) : wanted;
    });
}

}  // namespace Game
