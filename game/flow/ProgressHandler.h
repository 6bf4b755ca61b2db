#pragma once
// The player's progress against the level's goal (the share of the level's
// zombies the player's own car smashed; the arena's tally of every death is
// ZombieProgressHandler::Cleared), and where the direction arrow around the
// player's car should point. Nothing here ends a match: ProgressReached only reports that
// the progress is full.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Game {

class ProgressHandler : public Engine::Component {
    WY_COMPONENT(ProgressHandler)
public:
    /// Raised by every SetupLevel and SetAmount.
    Engine::Event<> ProgressChanged;
    /// Raised by every SetAmount that leaves Percent() at 1 (not only the first).
    Engine::Event<> ProgressReached;
    Engine::Event<Engine::Entity&> ArrowShowed;
    Engine::Event<> ArrowHided;

    float Max() const { return _max; }
    float Current() const { return _current; }
    /// Current / Max clamped to 0..1; 0 while Max is 0.
    float Percent() const;

    /// A new target: the maximum becomes `max` and the progress restarts at 0.
    void SetupLevel(float max);
    void SetAmount(float amount);
    void ShowArrowTo(Engine::Entity& target);
    void HideArrow();

private:
    float _max = 0;      // the level's goal (zombies to smash)
    float _current = 0;  // the player's smashes so far
};

}  // namespace Game
