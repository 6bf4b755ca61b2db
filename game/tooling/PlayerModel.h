#pragma once
// Who plays the player's car in a headless run: the autopilot as it is
// ("expert"), the autopilot with a human's faults ("average", "novice"), or
// nobody ("idle": the car drives straight on, as a player who never touches
// the screen). The faults are a reaction delay (the car follows the driver's
// steering of a moment ago), steering noise (a wobble drawn afresh a few times
// a second) and item misuse (an item fired as soon as it is picked up, where
// it hits nothing). Every draw comes from the game's one seeded generator.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Game {

class Car;

struct PlayerModel {
    std::string name = "expert";
    bool drives = true;           // false: no driver at all
    float reactionDelay = 0;      // s
    float steeringNoise = 0;      // largest wobble added to the steering (-1..1 scale)
    float noisePeriod = 0.25f;    // s between two wobbles
    float itemMisuse = 0;         // share of the items fired at once

    /// "expert", "average", "novice" or "idle"; none for another name.
    static std::optional<PlayerModel> Named(std::string_view name);
    /// The names Named knows, for help texts: "expert, average, novice, idle".
    static std::string Names();
    bool IsFaultless() const { return reactionDelay <= 0 && steeringNoise <= 0 && itemMisuse <= 0; }
};

/// The hands of a model on one car: what the car steers, given what the driver
/// asked for at `now`; and whether an item just picked up is fired at once.
class PlayerHands {
public:
    explicit PlayerHands(PlayerModel model) : _model(std::move(model)) {}

    /// The steering the car takes when the driver asks for `wanted` at `now`.
    float Steer(float wanted, float now);
    /// Draws whether the item just picked up is wasted.
    bool MisusesItem() const;
    const PlayerModel& Model() const { return _model; }

    /// Puts these hands between the car's driver and its steering.
    static void Fit(Car& car, const PlayerModel& model);

private:
    PlayerModel _model;
    std::deque<std::pair<float, float>> _asked;  // (s, steering) the driver asked for, oldest first
    float _noise = 0;
    float _noiseAt = -1;  // s when the wobble was drawn
};

}  // namespace Game
